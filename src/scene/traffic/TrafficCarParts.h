// The optional parts of a traffic car variant: a roof rack or a rear spoiler, one
// group of them (or neither) shown each time the car is switched on.
#pragma once

#include "platform/base/math/Vector.h"
#include "platform/render/Material.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

// `size` is the car body's box (m), `trim` the parts' material.
void AddTrafficCarParts(SceneObject& car, Vector3 size, const MaterialPtr& trim);

}  // namespace tv::scene
