// Turns a camera on every other frame: a picture that keeps its last drawing between
// (a mirror's, a map's) costs half as much, at 30 pictures a second.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace tv {

class CameraDrawsEveryOtherFrame : public Component {
 public:
  void LateUpdate() override;

 private:
  uint64_t frames_ = 0;
};

}  // namespace tv
