// The player car's extra driving buttons over the driving controls: nitro and slow
// motion (each shown only when unlocked, slow motion in the placement the control
// settings choose), and the headlight, indicator and hazard buttons.
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Scene;
class SceneObject;
class Nitro;
class Slowmotion;
class PlayerRun;
struct DrivingControlsUi;
}  // namespace tv

namespace tv::scene {

struct CarButtons {
  Ref<SceneObject> nitro;                            // the nitro button (hidden while locked)
  Ref<SceneObject> slowMotion;                       // both slow-motion placements (hidden while locked)
  Ref<Slowmotion> slowmotionLeft, slowmotionRight;   // the two placements' buttons
  Ref<SceneObject> headlight, leftIndicator, rightIndicator, hazard;
};

// Adds the buttons to the driving controls' canvas and hands the slow-motion
// placements to its ControllButtons.
CarButtons BuildCarButtons(Scene& scene, const DrivingControlsUi& controls, PlayerRun& run);

}  // namespace tv::scene
