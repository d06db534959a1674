// Fits the garage camera's viewport to the screen's shape, so the car on show sits
// beside the garage's menu on wide, medium and narrow screens alike. It refits when
// asked (`needupdate`, the refit button) and when the screen changes size.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Camera;

class CameraPosition : public Component {
 public:
  void LateUpdate() override;

  Ref<Camera> uICamera;      // scene: the camera whose aspect ratio is tested
  Ref<Camera> GarageCamera;  // scene: the camera whose viewport moves (it carries the MouseOrbit)
  float ViewportRectXiPhone5 = 0.05f;   // left edge for screens 1.7 wide and wider
  float ViewportRectXiPhone3 = 0.025f;  // 1.5 and wider
  float ViewportRectXiPad = -0.01f;     // 1.32 and wider
  float ViewportRectY = 0;              // scene: the viewport's bottom, 0..1
  float ViewportRectHeight = 1;         // scene: its height, 0..1
  bool needupdate = true;               // a refit is due
  // Tangent of half the view's width the car is framed in: on a narrower screen the
  // orbit steps back so the car stays as wide a share of it. 0 keeps the orbit's radius.
  float framedHalfWidth = 0;

 private:
  int fittedWidth_ = 0, fittedHeight_ = 0;  // px, the screen last fitted
};

// The garage's refit button.
class NeedUpdateCamera : public Component {
 public:
  void OnClick() {
    if (cameraPosition) cameraPosition->needupdate = true;
  }
  Ref<CameraPosition> cameraPosition;  // scene
};

}  // namespace tv
