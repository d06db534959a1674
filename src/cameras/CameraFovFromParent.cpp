/*
 * Copies the field of view from the camera on the direct parent in LateUpdate; if either camera is
 * missing, nothing changes.
 */
#include "cameras/CameraFovFromParent.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace tv {

void CameraFovFromParent::LateUpdate() {
  Camera* own = GetComponent<Camera>();
  const Transform* parent = transform().parent();
  Camera* theirs = parent ? parent->gameObject().GetComponent<Camera>() : nullptr;
  if (own && theirs) own->fieldOfView = theirs->fieldOfView;
}

}  // namespace tv
