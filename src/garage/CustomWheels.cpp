/*
 * Maps a wheel index to its visual; any index outside 0 to 2 gives rear right.
 */
#include "garage/CustomWheels.h"

#include "platform/core/SceneObject.h"

namespace tv {

Ref<SceneObject> CustomWheels::visual(int wheel) const {
  switch (wheel) {
    case 0: return frontLeftVisual;
    case 1: return frontRightVisual;
    case 2: return rearLeftVisual;
    default: return rearRightVisual;
  }
}

}  // namespace tv
