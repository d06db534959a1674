/*
 * Applies one of three views by switching cameras, figures and shadow reach together, and handles
 * clicks for both the view and the rear-view button. Enabling tries to apply a view, and Update
 * retries until the player's car is active. The static fields are shared by both instances, while
 * CarCameraScript's static flags carry the rear view to the chase camera.
 */
#include "cameras/CameraNguiButton.h"

#include "cameras/CameraRules.h"
#include "cameras/CarCameraScript.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "run/ControlBindings.h"
#include "run/PlayerCarSlot.h"
#include "run/SettingKeys.h"

namespace tv {

TV_REGISTER_STATICS(CameraNguiButton, [] {
  CameraNguiButton::hands = {};
  CameraNguiButton::character = {};
  CameraNguiButton::interiorCamera = false;
  CameraNguiButton::viewOverride = -1;
  CameraNguiButton::shownView = -1;
});

void CameraNguiButton::OnEnable() {
  onEnableInited = false;
  TryApplyStored();
}

void CameraNguiButton::Update() {
  if (!onEnableInited) TryApplyStored();
  // The view's key and pad button work the view button, the rear view's the rear-view
  // one, as a click would (the run's camera rig carries one without a button, which
  // takes no keys).
  if (GetComponent<Button>() && ActionDown(prefs(), input(), rearCameraButton ? Action::RearView : Action::View))
    Click();
}

// The rear-view instance stops here, so only the view button ever applies a stored view. A valid
// override wins over the stored setting without being saved.
bool CameraNguiButton::TryApplyStored() {
  if (rearCameraButton) return false;
  const PlayerCarSlot& slot = PlayerCarSlot::Get();
  if (!slot.car || !slot.car->activeInHierarchy()) return false;
  hands = slot.hands;
  character = slot.character;
  Apply(cameras::RowFor(viewOverride) ? viewOverride : Read(prefs(), setting::Camera));
  onEnableInited = true;
  return true;
}

void CameraNguiButton::Apply(int view) {
  // An unknown view returns before anything changes, leaving shownView and the active cameras as
  // they were.
  const std::optional<cameras::ViewRow> row = cameras::RowFor(view);
  if (!row) return;
  shownView = view;
  if (RenderWorld* rw = RenderWorld::Of(*this)) rw->quality().shadowDistance = row->shadowDistance;
  SetActiveIfAlive(PlayerCarSlot::Get().gameCarCamera, row->gameCarCamera);
  SetActiveIfAlive(backCamera, row->backCamera);
  SetActiveIfAlive(cinematicCamera, row->cinematicCamera);
  SetActiveIfAlive(rearCameraButtonGO, row->rearButton);
  interiorCamera = row->interior;
  // Only a stored 0 shows the driver: hands inside, the whole figure outside, never both.
  const bool figureShown = Read(prefs(), setting::Hands) == 0;
  SetActiveIfAlive(hands, row->interior && figureShown);
  SetActiveIfAlive(character, !row->interior && figureShown);
}

void CameraNguiButton::SetCamera() {
  if (backCamera)
    if (auto* chase = backCamera->GetComponent<CarCameraScript>()) chase->defaultAngle = 0;
  // After a view chosen on the command line, the cycle goes on from what is shown.
  const int from = viewOverride >= 0 && shownView == viewOverride ? viewOverride : Read(prefs(), setting::Camera);
  // With override 2 on show and 1 stored, the cycle starts from 2, so 0 is stored and applied.
  // Clearing the override makes later clicks start from the stored view.
  viewOverride = -1;
  const std::optional<int> next = cameras::NextView(from);
  if (!next) return;
  prefs().SetInt(setting::Camera.name, *next);
  Apply(*next);
}

void CameraNguiButton::Click() {
  if (!rearCameraButton) {
    SetCamera();
    CarCameraScript::rearView = false;
    return;
  }
  if (CarCameraScript::rearView) {
    if (backCamera)
      if (auto* chase = backCamera->GetComponent<CarCameraScript>()) chase->defaultAngle = 0;
    // Makes the chase camera jump straight behind the car on its next LateUpdate; otherwise its
    // yaw smoothing would swing it round from the front.
    CarCameraScript::cameraToInitialPosition = true;
    CarCameraScript::rearView = false;
  } else {
    CarCameraScript::rearView = true;
  }
}

}  // namespace tv
