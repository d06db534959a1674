// A small scene to look at before the game's own scene exists: a ground, a few
// boxes, a sun, the sky and a camera. Also the fixture of the render tests, so its
// layout is fixed: the camera at (0, 2, -10) looks along +z, pitched 10 degrees down,
// at a red 2 m box standing at the origin. The ground and the props are solid.
//
// The driving demo adds the player's starter car beside the boxes, a chase camera
// in place of the fixed one, and the on-screen driving controls, all wired through a
// run controller the way the game's run is.
#pragma once

#include <string>

#include "scene/hud/DrivingControlsUi.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Scene.h"

namespace tv {
class selectedgamecar;
}

namespace tv::demo {

inline constexpr Vector3 kCameraPosition{0, 2, -10};
inline constexpr float kCameraPitch = 10;  // degrees down
inline constexpr Vector3 kRedBoxCentre{0, 1, 0};

// Fills `scene`; installs the renderer on the scene's engine if it has none.
void BuildDemoScene(Scene& scene);

inline constexpr Vector3 kCarStart{10, 0, -20};  // road point under the car; it faces +z, nothing ahead

struct DrivingDemo {
  SceneObject* car = nullptr;
  SceneObject* camera = nullptr;  // the chase camera
  selectedgamecar* run = nullptr;
  DrivingControlsUi controls;
};

// The demo scene with a car to drive. `carsDir` holds garage.toml and the cars'
// settings; empty builds the starter car with the built-in settings.
DrivingDemo BuildDrivingDemo(Scene& scene, const std::string& carsDir);

}  // namespace tv::demo
