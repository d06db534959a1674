/*
 * Keeps the list of pressed pointers and picks the driving one from it as they go down and up.
 */
#include "cameras/RotateCamera.h"

#include <algorithm>

#include "platform/base/StaticsRegistry.h"

namespace tv {

TV_REGISTER_STATICS(RotateCamera, [] {
  RotateCamera::touchesOnButton.clear();
  RotateCamera::existTouch = false;
  RotateCamera::idTouch = 0;
});

void RotateCamera::Awake() {
  existTouch = false;
  touchesOnButton.clear();
}

void RotateCamera::OnPointerDown(PointerEvent& e) {
  existTouch = true;
  idTouch = e.pointerId;
  touchesOnButton.push_back(e.pointerId);
}

void RotateCamera::OnPointerUp(PointerEvent& e) {
  std::erase(touchesOnButton, e.pointerId);
  if (!touchesOnButton.empty()) {
    // With 4 pressed, then 7, lifting 7 hands the drag to 4. Once the list is empty idTouch keeps
    // its old value, so readers must check existTouch first.
    idTouch = touchesOnButton.front();
  } else {
    existTouch = false;
  }
}

}  // namespace tv
