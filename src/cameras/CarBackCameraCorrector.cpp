#include "cameras/CarBackCameraCorrector.h"

#include "cameras/CarCameraScript.h"
#include "platform/core/SceneObject.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void CarBackCameraCorrector::OnEnable() { TryApply(); }

// The run controller may take its car in the same frame, after this was enabled.
void CarBackCameraCorrector::Update() {
  if (!applied_) TryApply();
}

bool CarBackCameraCorrector::TryApply() {
  const Transform* parent = transform().parent();
  selectedgamecar* run = selectedgamecar::obj.get();
  if (!parent || !run || run->selectedCar.get() != &parent->gameObject() || !run->backCamera) return false;
  auto* chase = run->backCamera->GetComponent<CarCameraScript>();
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
