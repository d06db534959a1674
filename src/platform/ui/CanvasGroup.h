// A group setting for everything at and below its object: the alpha multiplies the
// colours of every graphic, and the group can switch off interaction (controls
// behave as not interactable) and raycasts (pointers pass through to what lies
// under). Nested groups multiply their alphas and combine their switches with "and".
#pragma once

#include "platform/core/Component.h"

namespace tv {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // 0..1, default 1
  bool interactable = true;    // false: controls below cannot be used
  bool blocksRaycasts = true;  // false: pointers ignore the graphics below
};

// Clips the drawing and the pointer hits of everything below its object to its rect.
class RectMask : public Component {};

}  // namespace tv
