#include "car/dashboard/FlatOdometer.h"

#include "car/dashboard/DashboardRules.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticsRegistry.h"
#include "platform/ui/Text.h"
#include "run/RunLinks.h"

namespace tv {

int64_t OdometerPoints(int32_t record, bool runActive, float runPoints, GameMode mode) {
  int64_t n = record;
  // A race track's prize is paid as points at the finish; until then it is not counted.
  if (runActive && mode != GameMode::RaceTrack) n += Mathf::RoundToInt(Mathf::Clamp(runPoints, -2.0e9f, 2.0e9f));
  return n;
}

void FlatOdometer::OnEnable() { Refresh(); }

void FlatOdometer::Update() {
  const uint64_t frame = time().frameCount;
  if (needUpdatePoints) {
    needUpdatePoints = false;
    refreshFrame_ = frame;
  }
  if (refreshFrame_ == frame) Refresh();
}

void FlatOdometer::Refresh() {
  const PlayerRun* run = RunLinks::Run();
  currentPoints =
      OdometerPoints(prefs().GetInt("lanefarer_record"), run != nullptr, run ? run->distance : 0, RunLinks::Mode());
  if (OdometerText) OdometerText->text = dashboard::FormatOdometer(currentPoints);
}

struct FlatOdometerStatics {
  static void Reset() {
    FlatOdometer::needUpdatePoints = false;
    FlatOdometer::refreshFrame_ = UINT64_MAX;
  }
};
TV_REGISTER_STATICS(FlatOdometer, [] { FlatOdometerStatics::Reset(); });

}  // namespace tv
