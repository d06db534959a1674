#include "car/dashboard/FlatOdometer.h"

#include "car/dashboard/DashboardRules.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "run/Progress.h"
#include "run/RunLinks.h"

namespace tv {

int64_t OdometerPoints(int32_t record, bool runActive, float runPoints, GameMode mode) {
  int64_t n = record;
  // A race track's prize is paid as points at the finish; until then it is not counted.
  if (runActive && mode != GameMode::RaceTrack) n += Mathf::RoundToInt(Mathf::Clamp(runPoints, -2.0e9f, 2.0e9f));
  return n;
}

void FlatOdometer::OnEnable() { Refresh(); }

namespace {
Coroutine ClearPointsFlagAtEndOfFrame(uint64_t frame, const uint64_t& clearFrame) {
  co_await WaitForEndOfFrame{};
  if (clearFrame == frame) FlatOdometer::needUpdatePoints = false;
}
}  // namespace

bool FlatOdometer::PointsRefreshDue(Component& reader) {
  if (!needUpdatePoints) return false;
  // Should the reader that arranged the clear be switched off before the frame ends,
  // the clear is lost; the next frame arranges it again.
  const uint64_t frame = reader.time().frameCount;
  if (clearFrame_ != frame) {
    clearFrame_ = frame;
    reader.StartCoroutine(ClearPointsFlagAtEndOfFrame(frame, clearFrame_));
  }
  return true;
}

void FlatOdometer::Update() {
  if (PointsRefreshDue(*this)) Refresh();
}

// Again after every Update, for a change raised by a component that ran after this one.
void FlatOdometer::LateUpdate() {
  if (PointsRefreshDue(*this)) Refresh();
}

void FlatOdometer::Refresh() {
  const PlayerRun* run = RunLinks::Run();
  currentPoints =
      OdometerPoints(Progress(prefs()).Coins(), run != nullptr, run ? run->distance : 0, RunLinks::Mode());
  if (OdometerText) OdometerText->text = dashboard::FormatOdometer(currentPoints);
}

struct FlatOdometerStatics {
  static void Reset() {
    FlatOdometer::needUpdatePoints = false;
    FlatOdometer::clearFrame_ = UINT64_MAX;
  }
};
TV_REGISTER_STATICS(FlatOdometer, [] { FlatOdometerStatics::Reset(); });

}  // namespace tv
