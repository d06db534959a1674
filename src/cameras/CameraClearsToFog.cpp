/*
 * Copies the world's fog colour to its own object's camera at every LateUpdate, doing nothing
 * without a camera or world.
 */
#include "cameras/CameraClearsToFog.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

namespace tv {

void CameraClearsToFog::LateUpdate() {
  Camera* own = GetComponent<Camera>();
  RenderWorld* world = RenderWorld::Of(*this);
  if (own && world) own->backgroundColor = world->settings().fogColor;
}

}  // namespace tv
