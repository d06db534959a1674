// The garage's driver panel: it shows the chosen figure standing on the stage in
// place of the car ("1/2" or "2/2"), its arrows switch between the two figures, and
// the car on show is given the new driver at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Button;
class SceneObject;
class Text;

class CharacterSelect : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void NextCharacter();  // the second figure
  void PrevCharacter();  // the first figure

  Ref<Text> characterName;
  Ref<Button> nextButton, prevButton;
  Ref<SceneObject> character;  // the preview figure (runtime)

 private:
  void SelectCurrent();
};

// One of the garage's two suspension sliders: the car's front (axis 0) or rear
// suspension travel offset, stored per car and re-applied to the car on show.
class Slider;
class carselector;

class SuspensionSlider : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnValueChanged();

  Ref<SceneObject> carselector;  // carries the garage
  int axis = 0;                  // 0 front, anything else rear
  int selectedCar = 0;           // the car id read when enabled
  Ref<Slider> slider;            // the slider on this object when empty

  // Stored offset (m, -0.1..0.1) for a slider value 0..1, and the slider position
  // shown for a stored offset (the inverse of the write, so the knob stays put).
  static float OffsetFor(float value) { return (value - 0.5f) * 0.2f; }
  static float ValueFor(float offset) { return offset * 5 + 0.5f; }
};

}  // namespace tv
