// Small helpers the damage components share.
#pragma once

#include <cmath>
#include <span>

#include "platform/core/SceneObject.h"

namespace tv::F {

// The component of type T on the highest ancestor of `tr` that has one (the car's
// body for a door); `tr` itself is not looked at. Null when no ancestor has one.
template <class T>
T* GetTopmostParentComponent(const Transform& tr) {
  T* found = nullptr;
  for (const Transform* t = tr.parent(); t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) found = c;
  return found;
}

// The element with the greatest absolute value (the earliest of equals); 0 when empty.
inline float MaxAbs(std::span<const float> nums) {
  float best = 0;
  bool any = false;
  for (float v : nums)
    if (!any || std::fabs(v) > std::fabs(best)) {
      best = v;
      any = true;
    }
  return best;
}

}  // namespace tv::F
