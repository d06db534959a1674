// The touch area over the run's view that drags the chase camera (and looks around
// in the driver's view). Fingers pressed on it are kept in the order they went down;
// the newest drives the drag, and lifting it hands the drag to the earliest left.
// The state is shared by every instance.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class RotateCamera : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void Awake() override;
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;

  static inline std::vector<int> touchesOnButton;  // pointer ids pressed on the area, oldest first
  static inline bool existTouch = false;            // at least one pointer is pressed on it
  static inline int idTouch = 0;                    // the pointer that drives the drag
};

}  // namespace tv
