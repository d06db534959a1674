// The base of every control a player can use (buttons, sliders, toggles, text
// fields): whether it is interactable, its look in each state as a colour tint of
// its target graphic, and where keyboard navigation goes from it.
// States, strongest first: disabled (not interactable, here or by a canvas group
// above), pressed (a pointer went down on it and is still over it), highlighted
// (a pointer is over it), selected, normal.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class Graphic;
class RectTransform;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;  // 1..5, scales the state colour
  // The ring round the target graphic while the control has the keyboard or gamepad
  // focus: width as a share of its shorter side (0 none), and colour.
  float focusOutline = 0;
  Color focusOutlineColor = Color::white();
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;      // tinted by state; defaults to a graphic on this object
  Ref<Selectable> selectOnDown;    // explicit navigation target; automatic when empty

  bool interactable() const { return interactable_; }
  void interactable(bool on);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  SelectionState currentState() const;

  // The nearest interactable selectable below this one on screen, or null.
  Selectable* FindSelectableOnDown() const;
  void Select();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // applies the tint, so changes made in Update show this frame

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerEnter(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

 protected:
  void ApplyTint();
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;

 private:
  bool interactable_ = true;
};

}  // namespace tv
