// Keyboard and gamepad use of a screen of controls. `order` lists the controls in
// reading order; those shown and usable take part. Down / Up (arrows, the stick, the
// d-pad) move the selection along that order, Tab follows it too (the menus' Tab
// handler goes down through each control's selectOnDown, which this keeps pointing
// at the next one), Left / Right move a slider by a step and otherwise move across a
// row, Return (the gamepad's A) presses the selected control, Backspace (the gamepad's
// B) presses `back`. Escape is the pop-ups' own key: the screen closes as one of them.
// A panel with a navigator of its own opened over the screen takes the keys until it
// closes: the newest navigator open is the one that moves.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Selectable;
class Button;

class SettingsNavigator : public Component {
 public:
  std::vector<Ref<Selectable>> order;  // scene: the screen's controls, top to bottom, left to right
  Ref<Button> back;                    // scene: pressed by Backspace
  float sliderSteps = 20;              // Left / Right moves a slider by its range / this
  float stickThreshold = 0.5f;         // |axis| that counts as a push, 0..1
  float repeatDelay = 0.4f;            // s of real time a push is held before it repeats
  float repeatInterval = 0.15f;        // s between repeats

  ~SettingsNavigator() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // The usable controls in order (shown, enabled and interactable).
  std::vector<Selectable*> Usable() const;
  // Moves the selection `steps` along the order (wrapping); selects the first when none is.
  void Move(int steps);
  // Left / Right on the selected control.
  void Adjust(int direction);

 private:
  Selectable* Selected() const;
  void Select(Selectable* s);
  void Chain();
  // -1, 0 or 1 from the stick's axis, with a held push repeating.
  struct Push {
    float held = 0;    // s the stick has been pushed this way
    float nextAt = 0;  // s of `held` at which the next step is due
  };
  int StickStep(float axis, Push& push, float dt) const;
  bool Covered() const;
  Push vertical_, horizontal_;
  bool selectFirst_ = false;
  static inline std::vector<SettingsNavigator*> open_;  // in the order they opened
};

}  // namespace tv
