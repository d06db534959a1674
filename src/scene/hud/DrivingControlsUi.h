// The on-screen driving controls over the view: steering buttons bottom left, the
// pedals and the handbrake bottom right, the shift buttons with the gear label above
// them. Every control reaches the car through the run controller `run`; which
// controls show is left to the ControllButtons on the canvas (from the stored
// control settings).
#pragma once

#include "platform/core/Scene.h"

namespace tv {
class PlayerRun;
}

namespace tv {

struct DrivingControlsUi {
  SceneObject* canvas = nullptr;
  SceneObject* throttle = nullptr;
  SceneObject* brake = nullptr;
  SceneObject* throttleSlider = nullptr;  // inside the pedals: shown with "sliderThrottle" 1
  SceneObject* brakeSlider = nullptr;
  SceneObject* handbrake = nullptr;
  SceneObject* steering = nullptr;  // the group of both steering buttons
  SceneObject* turnLeft = nullptr;
  SceneObject* turnRight = nullptr;
  SceneObject* shifting = nullptr;  // the group of both shift buttons
  SceneObject* gearUp = nullptr;
  SceneObject* gearDown = nullptr;
  SceneObject* gearLabel = nullptr;
};

// Builds the canvas (and an event system if the scene has none yet).
DrivingControlsUi BuildDrivingControls(Scene& scene, PlayerRun& run);

}  // namespace tv
