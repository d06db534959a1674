// The two buttons that open and close the customise panel move the garage camera's
// viewport aside and back, by an offset chosen from the screen's shape.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class Camera;

// The x offset for a viewport aspect (width / height): 16:9 and wider, 3:2, 4:3;
// none below 1.32. `shape` names the branch for the log.
std::optional<float> ViewportOffsetFor(float aspect, float iPhone5, float iPhone3, float iPad, const char** shape);

// Opening the panel.
class gotocolor : public Component, public IPointerClickHandler {
 public:
  Ref<Camera> uICamera;        // its aspect picks the offset (the garage camera's when empty)
  Ref<Camera> garageCamera;
  float ViewportRectXiPhone5 = 0, ViewportRectXiPhone3 = 0, ViewportRectXiPad = 0;  // viewport fractions
  float ViewportRectY = 0, ViewportRectHeight = 1;                                  // viewport fractions
  bool showSide = false;       // also turn the garage camera's orbit to its side view

  void OnClick();
  void OnPointerClick(PointerEvent&) override { OnClick(); }
};

// Closing the panel.
class fromcolor : public Component, public IPointerClickHandler {
 public:
  Ref<Camera> garageCamera;
  float ViewportRectXiPhone5 = 0.05f, ViewportRectXiPhone3 = 0.025f, ViewportRectXiPad = -0.01f;
  float ViewportRectY = 0.315f;  // the y the viewport goes back to (the scene's garage layout)

  void OnClick();
  void OnPointerClick(PointerEvent&) override { OnClick(); }
};

}  // namespace tv
