// The cars of the house ads: a garage car's body, cabin, glass, bumpers and wheels
// on a turntable floor, with no physics or controls (it only has to look right).
#pragma once

#include <string>
#include <vector>

#include "scene/cars/PlayerCarData.h"

namespace tv {
class Scene;
class SceneObject;
class Transform;
}  // namespace tv

namespace tv::scene {

SceneObject& BuildShowcaseCar(Scene& scene, Transform& parent, const PlayerCarSpec& spec);

}  // namespace tv::scene
