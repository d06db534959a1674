#include "cameras/CarBackCameraCorrector.h"

#include "cameras/CarCameraScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "run/RunLinks.h"

namespace tv {

void CarBackCameraCorrector::OnEnable() {
  searched_ = false;
  TryApply();
}

// The run controller may take its car after this was enabled; it points its chase
// camera at the car in the same call, so one look decides once the car is the run's.
void CarBackCameraCorrector::Update() {
  if (!applied_ && !searched_) TryApply();
}

bool CarBackCameraCorrector::TryApply() {
  const Transform* parent = transform().parent();
  if (!parent || RunLinks::SelectedCar().get() != &parent->gameObject()) return false;
  searched_ = true;
  CarCameraScript* chase = nullptr;
  for (CarCameraScript* c : scene().FindObjectsOfType<CarCameraScript>(true))
    if (c->carGO.get() == &parent->gameObject()) chase = c;
  if (!chase) return false;
  originalHeight = chase->height;
  originalDistance = chase->distance;
  originalInitialHeight_ = chase->initialHeight;
  // The camera's drag bound follows the car's height too.
  chase->height = chase->initialHeight = height;
  chase->distance = distance;
  applied_ = chase;
  return true;
}

void CarBackCameraCorrector::OnDisable() {
  if (CarCameraScript* chase = applied_.get()) {
    chase->height = originalHeight;
    chase->initialHeight = originalInitialHeight_;
    chase->distance = originalDistance;
  }
  applied_.reset();
}

}  // namespace tv
