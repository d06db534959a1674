// On the player's car in the race-track mode: holds the car still until the
// generated road is ready, then puts it on the start facing along the road.
#pragma once

#include "platform/core/Component.h"
#include "platform/splines/SplinePoint.h"

namespace tv {

class ForeverPlayer : public Component {
 public:
  void Update() override;

  SplineSample evalResult;
  static inline bool once = false;  // the car has been placed on the current track
};

}  // namespace tv
