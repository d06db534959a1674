/*
 * Joins the menu to the run through static values: SetMode writes the run starter's mode, and
 * CheckIfRestart uses GameController::restartStatus to choose between opening the menu and
 * starting a run at once. The remaining components switch lists of objects or keep the stored
 * countdown.
 */
#include "flow/MenuFlow.h"

#include <limits>

#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

void SetAllActive(const ObjectList& objects, bool active) {
  for (const Ref<SceneObject>& o : objects) SetActiveIfAlive(o, active);
}

void SetMode::OnClick() { GameStart::mode = mode; }

void CheckIfRestart::OnEnable() {
  if (GameController::restartStatus <= 0) {
    SetActiveIfAlive(mainMenu, true);
    SetActiveIfAlive(mainMenu2, true);
    engine().time().timeScale = 1;
    return;
  }
  SetActiveIfAlive(mainMenu, false);
  if (mainMenu2) {
    mainMenu2->SetActive(true);
    // The parent stays on while its direct children go off, so none of the menu shows during a
    // restarted run.
    for (Transform* child : mainMenu2->transform().children()) child->gameObject().SetActive(false);
  }
  SetActiveIfAlive(startGame, true);
  // The request is used up here, so the next scene load opens the menu unless Restart sets it
  // again.
  GameController::restartStatus = 0;
}

void NGUI_OnClick_Activate::OnClick() {
  if (activateOn) SetAllActive(activate, true);
  if (deactivateOn) SetAllActive(deactivate, false);
}

void SetActiveDependsOnPlatform::Start() {
  // Desktop builds take the phone layout of the first platform list.
  SetAllActive(activateOnAndroid, true);
  SetAllActive(deactivateOnAndroid, false);
}

void ActivateMenus::OnEnable() {
  SetAllActive(odometer, true);
  SetActiveIfAlive(rateButton, true);
  SetActiveIfAlive(privacy, true);
}

void CountdownStatic::Start() {
  // Spent waits run on below 0 (the offer marks itself with -100001); a NaN reads as 0.
  countdown = GetFloatInRange(prefs(), setting::Countdown.name, 0, std::numeric_limits<float>::lowest(), kLongestWait);
  countinvoke = countdown;
}

void CountdownStatic::Update() {
  countdown -= time().unscaledDeltaTime;
  // Stores about every five seconds instead of each frame. From 600, the first frame below 600 is
  // stored and the mark moves to 595, then 590.
  if (countdown < countinvoke) {
    prefs().SetFloat(setting::Countdown.name, countdown);
    countinvoke -= 5;
  }
}

TV_REGISTER_STATICS(CountdownStatic, [] {
  CountdownStatic::countdown = 0;
  CountdownStatic::countinvoke = 0;
});

}  // namespace tv
