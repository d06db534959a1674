// A camera that keeps the field of view of its parent's camera (an overlay camera
// drawing the cabin over the view, say).
#pragma once

#include "platform/core/Component.h"

namespace tv {

class CameraFovFromParent : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace tv
