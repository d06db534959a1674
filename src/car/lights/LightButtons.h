// The four light buttons of the driving interface: the headlight toggle, the left and
// right indicators and the hazard lights. A click changes the shared light state,
// asks the other buttons to refresh and refreshes its own colour: lit while its state
// is on, white otherwise. Each button's key and pad button (the bindings) click it too.
#pragma once

#include "platform/core/Component.h"
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/render/Material.h"
#include "run/ControlBindings.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class LightButton : public Component, public IPointerClickHandler {
 public:
  void OnEnable() override;
  void Update() override;
  void OnPointerClick(PointerEvent&) override { OnClick(); }

  virtual void OnClick() = 0;
  // Colours the button's picture (the Button's target graphic, else the Image on it).
  void CheckLights();

 protected:
  virtual bool Lit() const = 0;
  virtual Color LitColor() const = 0;
  virtual bool& UpdateFlag() = 0;
  virtual Action BoundAction() const = 0;
};

class HeadlightButton : public LightButton {
 public:
  static inline bool headlighUpdate = false;
  void OnClick() override;  // asks for the toggle; it happens after the frame's updates

 protected:
  bool Lit() const override;
  Color LitColor() const override { return {0, 1, 0, 1}; }
  bool& UpdateFlag() override { return headlighUpdate; }
  Action BoundAction() const override { return Action::Lights; }
};

class LeftIndicatorButton : public LightButton {
 public:
  static inline bool leftIndicatorUpdate = false;
  void OnClick() override;

 protected:
  bool Lit() const override;
  Color LitColor() const override;
  bool& UpdateFlag() override { return leftIndicatorUpdate; }
  Action BoundAction() const override { return Action::LeftIndicator; }
};

class RightIndicatorButton : public LightButton {
 public:
  static inline bool rightIndicatorUpdate = false;
  void OnClick() override;

 protected:
  bool Lit() const override;
  Color LitColor() const override;
  bool& UpdateFlag() override { return rightIndicatorUpdate; }
  Action BoundAction() const override { return Action::RightIndicator; }
};

class WarningIndicatorButton : public LightButton {
 public:
  static inline bool warningIndicatorUpdate = false;
  void OnClick() override;

 protected:
  bool Lit() const override;
  Color LitColor() const override { return {1, 0, 0, 1}; }
  bool& UpdateFlag() override { return warningIndicatorUpdate; }
  Action BoundAction() const override { return Action::Hazards; }
};

// Sets "_Intensity" of a set of materials once, when enabled.
class HeadlightsOn : public Component {
 public:
  std::vector<MaterialPtr> headlightsMaterials;
  float intensityValue = 0;
  void OnEnable() override;
};

}  // namespace tv
