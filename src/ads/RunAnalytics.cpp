/*
 * Logs a run's start and its end as a pair. The running_ flag makes a repeated OnEnable or End do
 * nothing, so OnDisable followed by OnDestroy gives one "run_ended".
 */
#include "ads/RunAnalytics.h"

#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/services/Analytics.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void RunAnalytics::OnEnable() {
  if (running_) return;
  running_ = true;
  coinsAtStart_ = StoredCoins(prefs());
  Analytics::Of(engine()).LogEvent(
      "run_started", {{"mode", prefs().GetInt(setting::Mode.name)}, {"car", prefs().GetInt(progress::SelectedCar.name)}});
}

void RunAnalytics::End() {
  if (!running_) return;
  running_ = false;
  const selectedgamecar* run = GetComponent<selectedgamecar>();
  // Coins are the difference of two stored balances: 1500 at the start and 1720 now give 220.
  Analytics::Of(engine()).LogEvent("run_ended", {{"points", run ? run->distanceGlobal : 0.0f},
                                                 {"coins", StoredCoins(prefs()) - coinsAtStart_}});
}

}  // namespace tv
