/*
 * Copies references from the car slot into the run controller, then applies the stored view
 * distance to both cameras. Without a car in the slot nothing is changed.
 */
#include "flow/RunCarHookup.h"

#include "cameras/CarCameraScript.h"
#include "car/MobileCarController.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/SoundController.h"
#include "run/PlayerCarSlot.h"
#include "run/SettingKeys.h"
#include "scoring/selectedgamecar.h"

namespace tv {

namespace {
// A missing object or one without a camera is skipped, since either camera may be absent.
void SetFarClip(const Ref<SceneObject>& cameraObject, float distance) {
  if (!cameraObject) return;
  if (Camera* c = cameraObject->GetComponentInChildren<Camera>(true)) c->farClipPlane = distance;
}
}  // namespace

void HookUpRunCar(selectedgamecar& run, const PlayerCarSlot& slot, const SettingsStore& store) {
  if (!slot.car) return;
  SceneObject& car = *slot.car;
  // Must come before the far clip calls below, which read the camera back from the run.
  run.selectedCarCamera = slot.gameCarCamera;
  if (run.distanceOn && run.backCamera)
    if (auto* chase = run.backCamera->GetComponent<CarCameraScript>()) chase->carGO = slot.car;
  run.mobilecarcontroller = car.GetComponentInChildren<MobileCarController>(true);
  run.soundController = car.GetComponentInChildren<vehicle::SoundController>(true);
  const float view = static_cast<float>(Read(store, setting::DistanceLevel));
  SetFarClip(run.selectedCarCamera, view);
  SetFarClip(run.backCamera, view);
}

}  // namespace tv
