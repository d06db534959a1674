// A pointer that goes down on a button must not also turn the garage camera: the
// orbit camera reads nodrag before it takes a drag.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class buttondragblock : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEvent&) override { nodrag = true; }
  void OnPointerUp(PointerEvent&) override { nodrag = false; }
  static inline bool nodrag = false;  // a button is held
};

}  // namespace tv
