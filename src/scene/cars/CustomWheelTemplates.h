// The hundred custom wheel sets, each drawn from its number: rim style, spoke count,
// tyre size and rim depth vary, so neighbouring sets look different and the same
// number always looks the same.
#pragma once

#include "platform/render/Material.h"

namespace tv {
class Scene;
class SceneObject;
class Engine;
}  // namespace tv

namespace tv::scene {

enum class RimStyle : int { Spokes = 0, Split = 1, Disc = 2, Mesh = 3 };

struct WheelSetStyle {
  RimStyle style = RimStyle::Spokes;
  int spokes = 5;          // 3..12 (a mesh rim has twice as many, thinner)
  float radius = 0.35f;    // m, tyre radius of the set at scale 1, 0.32..0.39
  float width = 0.285f;    // m, tyre width of the set at scale 1, 0.22..0.32
  float rimShare = 0.66f;  // rim radius as a share of the tyre radius, 0.55..0.8
  float dish = 0.02f;      // m the spokes sit in from the rim face, 0..0.05
};

// The look of set n (1..100); the same n always gives the same look.
WheelSetStyle WheelSetStyleFor(int n);

// Builds set n: a root with CustomWheels and its four visuals (right-hand ones face
// out to the right). Rims use `rimMaterial` (the garage colours it), tyres `tyreMaterial`.
SceneObject& BuildWheelSet(Scene& scene, int n, const MaterialPtr& rimMaterial, const MaterialPtr& tyreMaterial);

// Registers "CustomWheels/CustomWheel1".."CustomWheel100".
void RegisterWheelSets(Engine& engine, MaterialPtr rimMaterial, MaterialPtr tyreMaterial);

}  // namespace tv::scene
