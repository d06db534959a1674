/*
 * Steps one index through the camera list and back to -1, switching off the object it leaves
 * before switching on the one it reaches. The cameras are tied to the run's car just before one is
 * shown.
 */
#include "cameras/DevCameraSwitch.h"

#include "cameras/FreeCameras.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/DevMode.h"
#include "run/RunLinks.h"

namespace tv {

void DevCameraSwitch::Update() {
  if (!DevMode::On() || !input().GetKeyDown(KeyCode::F2) || cameras.empty()) return;
  if (current >= 0) SetActiveIfAlive(cameras[static_cast<size_t>(current)], false);
  // With two cameras the index goes -1, 0, 1, -1.
  current = current + 1 >= static_cast<int>(cameras.size()) ? -1 : current + 1;
  if (current >= 0) {
    FollowRunCar();
    SetActiveIfAlive(cameras[static_cast<size_t>(current)], true);
  }
}

void DevCameraSwitch::FollowRunCar() {
  const Ref<SceneObject> runCar = RunLinks::SelectedCar();
  SceneObject* car = runCar.get();
  // Without a run car the cameras keep their earlier parents and targets.
  if (!car) return;
  for (const Ref<SceneObject>& o : rideWithCar)
    if (o && o->transform().parent() != &car->transform()) o->transform().SetParent(&car->transform(), false);
  for (const Ref<SceneObject>& o : cameras)
    if (o)
      if (auto* follow = o->GetComponent<BuggyCam>()) follow->target = *car;
}

}  // namespace tv
