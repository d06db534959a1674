// Turns its object slowly about its vertical axis (the garage camera's pivot, so the
// view goes round the car on show).
#pragma once

#include "platform/core/Component.h"

namespace tv {

class Turntable : public Component {
 public:
  float degreesPerSecond = 10;  // + turns clockwise seen from above; 0 stops it

  void Update() override;
};

}  // namespace tv
