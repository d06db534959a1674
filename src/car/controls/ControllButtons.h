// Which driving controls show, decided from the stored control settings each time
// the driving interface is enabled.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

// What the settings ask of each object: shown or hidden (nullopt: left as it is) and
// new local x positions.
struct ControlsLayout {
  std::optional<bool> slowmotionleft, slowmotionright, transmission, controls;
  std::optional<bool> throttleButton, brakeButton, throttleSlider, brakeSlider;
  std::optional<float> slowmotionleftX, slowmotionrightX;  // canvas units
};

// From "transmission", "controls", "sliderThrottle" and "nitro".
ControlsLayout DecideControls(int transmission, int controls, int sliderThrottle, int nitro);

class ControllButtons : public Component {
 public:
  Ref<SceneObject> slowmotionleft;   // the slow-motion button in its left placement
  Ref<SceneObject> slowmotionright;  // ... and in its right placement
  Ref<SceneObject> transmission;     // the shift buttons
  Ref<SceneObject> controls;         // the steering buttons
  Ref<SceneObject> throttleButton;
  Ref<SceneObject> brakeButton;
  Ref<SceneObject> throttleSlider;
  Ref<SceneObject> brakeSlider;

  void OnEnable() override;
};

}  // namespace tv
