/*
 * Turns the shared countdown and the state of the rewarded ad into the coins button and its clock,
 * and pays the coins out. Update copies CountdownStatic::countdown each frame and writes back when
 * a wait ends or a reward is paid, while CheckRewarded matches the button to the loaded ad once a
 * second. A reward arrives through the static addRewardedPoints, so it waits until an enabled
 * RewardedAvailable updates.
 */
#include "ads/RewardedAvailable.h"

#include <algorithm>
#include <cmath>

#include "ads/InterstitialLoad.h"
#include "flow/MenuFlow.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Text.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"

namespace tv {

namespace {
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
}  // namespace

std::string RewardedCountdownText(float countdown, float inSeconds) {
  // Worked in whole seconds of the minute: 545 s is 9 minutes and 5 seconds, which the
  // fraction 9.0833… × 60 in floats would turn into 4.9999 and show as 09:04.
  const double minute = static_cast<double>(inSeconds) / 10;
  // At most what two digits show, so the conversions to int below are defined.
  if (!(countdown > 0) || !(minute > 0)) return "00:00";  // NaN too
  // With inSeconds at 600 a minute is 60 s and the cap 5940 s, shown as 99:00.
  const double c = std::min(static_cast<double>(countdown), minute * 99);
  const double whole = std::floor(c / minute + 1e-9);
  // Scales the rest to sixtieths of the chosen minute: with inSeconds 300 a minute lasts 30 s, so
  // 45 s leave 15 and show as 01:30. The small addition can lift a value just under 60 to 60,
  // hence the limit of 59 below.
  const double seconds = std::floor((c - whole * minute) * 60 / minute + 1e-6);
  return TwoDigits(static_cast<int>(whole)) + ":" + TwoDigits(static_cast<int>(std::min(seconds, 59.0)));
}

void RewardedAvailable::OnEnable() {
  countdown = CountdownStatic::countdown;
  InvokeRepeating("CheckRewarded", [this] { CheckRewarded(); }, 0.1f, 1.0f);
}

void RewardedAvailable::OnDisable() { CancelInvoke("CheckRewarded"); }

void RewardedAvailable::CheckRewarded() {
  Log::Info("CheckRewarded", "ads");
  available = InterstitialLoad::RewardedIsLoaded;
  if (available && countdown <= 0) {
    SetActiveIfAlive(button, true);
    SetActiveIfAlive(time, false);
    return;
  }
  SetActiveIfAlive(button, false);
  // With the wait over but no ad loaded, both the button and the clock are hidden.
  SetActiveIfAlive(time, countdown > 0);
}

void RewardedAvailable::Update() {
  countdown = CountdownStatic::countdown;
  if (countdown > 0) {
    oclock = countdown / inSeconds * 10;
    oclockhours = std::floor(oclock);
    oclockstring = RewardedCountdownText(countdown, inSeconds);
    oclockminutes = std::floor((oclock - oclockhours) * 60 + 1e-4f);
    if (timeLable)
      if (Text* t = timeLable->GetComponent<Text>()) t->text = oclockstring;
  }
  // The value -100001 marks an end already handled: it lies below -10000, so this branch runs once
  // for each finished wait.
  if (countdown <= 0 && countdown > -10000) {
    SetActiveIfAlive(button, true);
    SetActiveIfAlive(time, false);
    countdown = -100001;
    CountdownStatic::countdown = -100001;
    // The store mark follows, or the countdown would be stored again every frame.
    CountdownStatic::countinvoke = -100001;
  }
  if (addRewardedPoints) {
    points = Progress(prefs()).AddCoins(kRewardCoins);
    prefs().SetFloat(setting::Countdown.name, kWaitAfterReward);
    // The shared value must change along with the mirror, or the next Update would copy the old
    // one back and end the wait.
    CountdownStatic::countdown = kWaitAfterReward;
    CountdownStatic::countinvoke = kWaitAfterReward;
    countdown = kWaitAfterReward;
    SetActiveIfAlive(button, false);
    SetActiveIfAlive(time, true);
    addRewardedPoints = false;
  }
}

void ShowRewardedVideo::OnClick() {
  if (InterstitialLoad::obj) InterstitialLoad::obj->ShowRewardedAd(true, false);
  gameObject().SetActive(false);
}

void RewardedIsLoadedForRepairCar::OnEnable() {
  // Asks the ad directly instead of relying on the flag, as this runs once when the screen opens.
  const bool loaded = InterstitialLoad::obj && InterstitialLoad::obj->IsRewardedLoaded();
  SetActiveIfAlive(watchAdButton, loaded && Read(prefs(), progress::FreeRide) == 0);
}

void RewardedIsLoadedForRepairCar::WatchAd() {
  if (InterstitialLoad::obj) InterstitialLoad::obj->ShowRewardedAd(false, true);
}

TV_REGISTER_STATICS(RewardedAvailable, [] { RewardedAvailable::addRewardedPoints = false; });

}  // namespace tv
