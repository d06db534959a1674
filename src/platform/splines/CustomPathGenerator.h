// The path a level generator builds its road along: the points, in order, as a
// closed loop, and how many segments the road is cut into.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/splines/SplinePoint.h"

namespace tv {

class CustomPathGenerator : public Component {
 public:
  std::vector<SplinePoint> points;  // world positions, in driving order
  int segmentCount = 1;             // segments of the road, 1 or more
};

}  // namespace tv
