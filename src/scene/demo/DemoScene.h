// A small scene to look at before the game's own scene exists: a ground, a few
// boxes, a sun, the sky and a camera. Also the fixture of the render tests, so its
// layout is fixed: the camera at (0, 2, -10) looks along +z, pitched 10 degrees down,
// at a red 2 m box standing at the origin.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/math/Vector.h"

namespace tv::demo {

inline constexpr Vector3 kCameraPosition{0, 2, -10};
inline constexpr float kCameraPitch = 10;  // degrees down
inline constexpr Vector3 kRedBoxCentre{0, 1, 0};

// Fills `scene`; installs the renderer on the scene's engine if it has none.
void BuildDemoScene(Scene& scene);

}  // namespace tv::demo
