/*
 * Sets giveLight when the object carries a Light, and otherwise leaves it unchanged.
 */
#include "environment/Sun.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace tv {

void Sun::Start() {
  if (GetComponent<Light>()) giveLight = true;
}

}  // namespace tv
