/*
 * Shows its camera on even frame counts and hides it on odd, beginning with on.
 */
#include "cameras/CameraDrawsEveryOtherFrame.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace tv {

void CameraDrawsEveryOtherFrame::LateUpdate() {
  if (Camera* own = GetComponent<Camera>()) own->enabled(frames_++ % 2 == 0);
}

}  // namespace tv
