// Turns the frame's pointers (Input::pointers(): the mouse's button and every
// touch) into interface events, and keeps the selected element. It runs in its
// Update: each pointer that went down is raycast against the canvases and the
// topmost hit gets the down event (its nearest ancestor with a handler, if it has
// none); moving pointers drag what they pressed; a pointer that went up sends up
// to what it pressed and a click when it is released over the same clickable
// object. The mouse also hovers (enter and exit) without its button.
//
// Selection follows presses (pressing empty space clears it). Return submits the
// selected control. With tabNavigation, Tab selects the selectable below the
// selected one, or firstSelected when there is none.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class SceneObject;

class EventSystem : public Component {
 public:
  Ref<SceneObject> firstSelected;  // selected at start, and by Tab when nothing is below
  bool tabNavigation = false;      // Tab moves the selection down (menus may do it themselves)
  float dragThreshold = 10.0f;     // px a press must move before a drag begins

  // The current event system of the engine (the last one enabled), or null.
  static EventSystem* Current(const Component& anyComponent);

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* object);
  // True when the selection came from the keyboard, a gamepad or the game (not from
  // a press), so the selected control should show that it has the focus.
  bool focusVisible() const { return focusVisible_; }
  // Selects what lies below the selected element (Tab); false when nothing does.
  bool NavigateDown();
  // Whether some control is taking typed text, so keys should not drive menus.
  bool editingText = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Sends one kind of event to every enabled handler on `target`; false if none.
  template <class H, class F>
  static bool Execute(SceneObject* target, F&& call);
  // The nearest object from `start` upwards with an enabled handler of kind H.
  template <class H>
  static SceneObject* HandlerFor(SceneObject* start);

 private:
  struct PointerState {
    int id;
    Ref<SceneObject> enter;  // hovered handler object
    Ref<SceneObject> press;
    Ref<SceneObject> click;
    Ref<SceneObject> drag;
    Vector2 pressPosition;
    bool dragging = false;
    bool useDragThreshold = true;
    bool down = false;
  };
  PointerState& StateFor(int id);
  void Hover(PointerState& s, SceneObject* over, PointerEvent& e);
  void Press(PointerState& s, const Touch& t);
  void Hold(PointerState& s, const Touch& t);
  void Release(PointerState& s, const Touch& t, bool cancelled);
  PointerEvent EventFor(const PointerState& s, const Touch& t, SceneObject* hit) const;
  SceneObject* HitAt(Vector2 p) const;

  std::vector<PointerState> pointers_;
  bool resetPointers_ = false;
  bool mouseSeen_ = false;        // the mouse moved or pressed at least once
  Vector2 startMouse_;            // px, the mouse position when first enabled  // cleared at the next Update, never inside a handler's call
  Ref<SceneObject> selected_;
  bool focusVisible_ = false;
};

}  // namespace tv

#include "platform/core/SceneObject.h"

namespace tv {

template <class H, class F>
bool EventSystem::Execute(SceneObject* target, F&& call) {
  if (!target || !target->activeInHierarchy()) return false;
  // Collect first: a handler may add or remove components.
  std::vector<Ref<Component>> found;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) found.emplace_back(c.get());
  for (Ref<Component>& r : found)
    if (r && r->isActiveAndEnabled()) call(*dynamic_cast<H*>(r.get()));
  return !found.empty();
}

template <class H>
SceneObject* EventSystem::HandlerFor(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

}  // namespace tv
