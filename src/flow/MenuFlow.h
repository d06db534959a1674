// The small components the menus are built from: mode buttons, the scene entry
// that tells menu from restart, show-and-hide buttons, platform objects, the
// game-over and main-menu extras, and the drag blocker of the garage camera.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/prefs/SettingsStore.h"
#include "run/GameMode.h"
#include "run/SettingKeys.h"

namespace tv {

class SceneObject;
using ObjectList = std::vector<Ref<SceneObject>>;
// Switches every object of the list that still exists.
void SetAllActive(const ObjectList& objects, bool active);

class SelectMode : public Component {
 public:
  void SelectTrafficMode() { prefs().SetInt(setting::Mode.name, StoredValue(GameMode::Traffic)); }
  void SelectRaceTrackMode() { prefs().SetInt(setting::Mode.name, StoredValue(GameMode::RaceTrack)); }
  void SelectDriftMode() { prefs().SetInt(setting::Mode.name, StoredValue(GameMode::Drift)); }
};

// Sets the run starter's mode for this run; the run starter reads "gameMode" again when it wakes.
class SetMode : public Component {
 public:
  GameMode mode = GameMode::Traffic;
  void OnClick();
};

class CheckIfRestart : public Component {
 public:
  void OnEnable() override;
  Ref<SceneObject> startGame, mainMenu, mainMenu2;
};

class NGUI_OnClick_Activate : public Component {
 public:
  ObjectList activate;
  bool activateOn = false;
  ObjectList deactivate;
  bool deactivateOn = false;
  void OnClick();
};

class SetActiveDependsOnPlatform : public Component {
 public:
  void Start() override;
  ObjectList activateOnAndroid, deactivateOnAndroid, activateOnIOS, deactivateOnIOS;
};

class GameOver : public Component {
 public:
  void OnEnable() override { SetAllActive(odometer, true); }
  void OnDisable() override { SetAllActive(odometer, false); }
  ObjectList odometer;
};

class ActivateMenus : public Component {
 public:
  void OnEnable() override;
  ObjectList odometer;
  Ref<SceneObject> rateButton, privacy;
};

// Counts the rewarded-coins wait down in real time, through pauses and slow motion.
class CountdownStatic : public Component {
 public:
  void Start() override;
  void Update() override;
  // No wait is longer: the offer's clock face shows up to ten of its minutes.
  static constexpr float kLongestWait = 600;
  static inline float countdown = 0;    // s left
  static inline float countinvoke = 0;  // the next value at which the countdown is stored
};

}  // namespace tv
