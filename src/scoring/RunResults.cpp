/*
 * Takes the figures from the run controller, compares the metres driven with the stored best and
 * writes the texts. It reads coinsEarned as it stands, so the conversion has to come first.
 */
#include "scoring/RunResults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Text.h"
#include "run/SettingKeys.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void RunResults::OnEnable() {
  selectedgamecar* r = run ? run.get() : selectedgamecar::obj.get();
  if (!r) {
    Log::Warning("run results: no run controller, nothing to show", name());
    return;
  }
  // Whole metres, rounded down: 1234.9 driven shows and stores 1234.
  distance = static_cast<int>(std::floor(std::max(r->driven, 0.0f)));
  best = Read(prefs(), setting::BestDistance);
  if (best < 0) {
    Log::Warning("run results: stored best distance " + std::to_string(best) + " is below 0, counted as 0", name());
    best = 0;
  }
  // Equalling the best does not count as beating it. A stored -5 counts as 0, so a run of 0 m
  // stores nothing.
  const bool beaten = distance > best;
  if (beaten) {
    best = distance;
    prefs().SetInt(kBestKey, best);
  }
  auto show = [](const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
  };
  show(distanceText, std::to_string(distance) + " m");
  show(passesText, std::to_string(r->passes));
  show(coinsText, "+" + std::to_string(r->coinsEarned));
  show(bestText, std::to_string(best) + " m");
  SetActiveIfAlive(newBest, beaten && distance > 0);
}

}  // namespace tv
