// The rewarded videos' buttons: the coins video with its waiting time, the button
// that starts it, and the repair video on the crash screen.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

// The waiting time as "MM:SS": `countdown` seconds, where `inSeconds` / 10 seconds
// make a minute (600 gives real minutes). Numbers below 10 get a leading zero.
std::string RewardedCountdownText(float countdown, float inSeconds);

class RewardedAvailable : public Component {
 public:
  static constexpr int kRewardCoins = 2000;
  static constexpr float kWaitAfterReward = 10;  // s of real time before the next coins video

  Ref<SceneObject> button;    // scene: the coins-video button
  Ref<SceneObject> time;      // scene: the waiting-time display
  Ref<SceneObject> timeLable;  // scene: the object with the waiting time's text
  int points = 0;             // the balance after the last reward
  float countdown = 0;        // s, mirror of the shared countdown
  float countinvoke = 0;      // not used here
  std::string oclockstring;   // the text shown
  float oclock = 0, oclockhours = 0, oclockminutes = 0;
  float inSeconds = 600;
  bool available = false;     // mirror of InterstitialLoad::RewardedIsLoaded
  static inline bool addRewardedPoints = false;  // a coins reward is due

  void Start() override { inSeconds = 600; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CheckRewarded();
};

class ShowRewardedVideo : public Component {
 public:
  void OnClick();
};

class RewardedIsLoadedForRepairCar : public Component {
 public:
  Ref<SceneObject> watchAdButton;  // scene
  void OnEnable() override;
  void WatchAd();
};

}  // namespace tv
