/*
 * Turns the frame's pointers and keys into calls on the handler interfaces of scene objects.
 * Update keeps one PointerState per pointer id and leads it through Press, Hold and Release, which
 * each raycast, refresh the hover and call the handlers concerned. A press also sets the
 * selection, which Tab moves and Return submits. Handlers can change the scene or the selection,
 * so objects are held as Ref and state is mostly updated before the calls that depend on it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace tv {

EventSystem* EventSystem::Current(const Component& c) {
  const UiSystem* ui = c.engine().service<UiSystem>();
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
  UiSystem::Of(*this).Add(this);
  // The baseline for Update: a mouse counts as present once its position differs from this one.
  if (!mouseSeen_) startMouse_ = input().mousePosition();
}

void EventSystem::OnDisable() {
  if (UiSystem* ui = engine().service<UiSystem>()) ui->Remove(this);
  resetPointers_ = true;  // presses in flight are forgotten, not released
}

void EventSystem::Start() {
  if (firstSelected && !selected_) SetSelectedGameObject(firstSelected.get());
  // Has to follow the selection above, because SetSelectedGameObject turns the focus mark on.
  focusVisible_ = false;  // no key has been pressed yet
}

EventSystem::PointerState& EventSystem::StateFor(int id) {
  for (PointerState& s : pointers_)
    if (s.id == id) return s;
  pointers_.push_back(PointerState{id, {}, {}, {}, {}, {}, false, true, false});
  return pointers_.back();
}

SceneObject* EventSystem::HitAt(Vector2 p) const {
  const UiSystem* ui = engine().service<UiSystem>();
  return ui ? ui->Raycast(p).object : nullptr;
}

PointerEvent EventSystem::EventFor(const PointerState& s, const Touch& t, SceneObject* hit) const {
  PointerEvent e;
  e.pointerId = t.fingerId;
  e.position = t.position;
  e.delta = t.deltaPosition;
  // A pointer that is not down reports its current place, so a hover event shows no distance
  // travelled.
  e.pressPosition = s.down ? s.pressPosition : t.position;
  e.pointerEnter = hit;
  e.pointerPress = s.press.get();
  e.dragging = s.dragging;
  e.useDragThreshold = s.useDragThreshold;
  return e;
}

void EventSystem::Hover(PointerState& s, SceneObject* over, PointerEvent& e) {
  SceneObject* target = HandlerFor<IPointerEnterHandler>(over);
  // An object that handles only the exit is tracked too, or it would never hear that the pointer
  // left.
  if (!target) target = HandlerFor<IPointerExitHandler>(over);
  if (target == s.enter.get()) return;
  Ref<SceneObject> old = s.enter;
  // Changed before the callbacks, so they find the new target in place; `old` keeps the one to
  // notify. Moving between hits that resolve to the same target raises nothing.
  s.enter = target;
  if (old) Execute<IPointerExitHandler>(old.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  if (target) Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Press(PointerState& s, const Touch& t) {
  SceneObject* hit = HitAt(t.position);
  s.pressPosition = t.position;
  PointerEvent e = EventFor(s, t, hit);
  Hover(s, hit, e);
  // Pressing selects the control pressed, or nothing.
  SetSelectedGameObject(HandlerFor<Selectable>(hit));
  // Undoes what SetSelectedGameObject just set: the focus mark is for selection by key, not by
  // pointer.
  focusVisible_ = false;
  SceneObject* press = HandlerFor<IPointerDownHandler>(hit);
  SceneObject* click = HandlerFor<IPointerClickHandler>(hit);
  // A control that handles clicks but not presses still becomes the pressed object, so events can
  // name it in pointerPress.
  s.press = press ? press : click;
  s.click = click;
  s.drag = HandlerFor<IDragHandler>(hit);
  s.down = true;
  s.dragging = false;
  // The event was built before the state knew of this press, so its press fields are filled in
  // again.
  e.pointerPress = s.press.get();
  e.pressPosition = t.position;
  if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // Offered to the drag handler as a default it may switch off in OnInitializePotentialDrag; the
  // answer is read back below and lets Hold begin the drag at the first movement.
  e.useDragThreshold = true;
  if (s.drag)
    Execute<IInitializePotentialDragHandler>(s.drag.get(),
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  s.useDragThreshold = e.useDragThreshold;
}

void EventSystem::Hold(PointerState& s, const Touch& t) {
  SceneObject* hit = HitAt(t.position);
  PointerEvent e = EventFor(s, t, hit);
  Hover(s, hit, e);
  if (!s.drag) return;
  const bool moving = t.deltaPosition.sqrMagnitude() > 0;
  if (!moving) return;
  // Measured straight from the press point, not summed over frames: with a threshold of 10, a
  // pointer 6 away and then 12 away begins its drag at 12. Once begun, the drag goes on even if
  // the pointer comes back within the threshold.
  if (!s.dragging && (!s.useDragThreshold || Vector2::Distance(t.position, s.pressPosition) >= dragThreshold)) {
    s.dragging = true;
    e.dragging = true;
    Execute<IBeginDragHandler>(s.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // The frame that begins a drag also delivers its first OnDrag, so that movement is not lost.
  if (s.dragging) Execute<IDragHandler>(s.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerState& s, const Touch& t, bool cancelled) {
  SceneObject* hit = HitAt(t.position);
  PointerEvent e = EventFor(s, t, hit);
  if (s.press) Execute<IPointerUpHandler>(s.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // A click needs the release to resolve to the same click handler as the press. Sliding off the
  // control, or a cancelled touch, gives the up call without a click.
  if (!cancelled && s.click && HandlerFor<IPointerClickHandler>(hit) == s.click.get())
    Execute<IPointerClickHandler>(s.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (s.dragging && s.drag) Execute<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  s.press = {};
  s.click = {};
  s.drag = {};
  s.down = false;
  s.dragging = false;
  // A finger that lifts leaves what it was over; the mouse stays where it is.
  Hover(s, t.fingerId == kMousePointerId ? hit : nullptr, e);
}

void EventSystem::Update() {
  // Cleared here and not in OnDisable, since a handler may disable this component while Press,
  // Hold or Release is still using its state.
  if (resetPointers_) {
    pointers_.clear();
    resetPointers_ = false;
  }
  Input& in = input();
  std::vector<int> seen;
  for (const Touch& t : in.pointers()) {
    seen.push_back(t.fingerId);
    PointerState& s = StateFor(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began: Press(StateFor(t.fingerId), t); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (s.down)
          Hold(s, t);
        else
          Press(s, t);  // went down before this event system was listening
        break;
      case TouchPhase::Ended:
        if (!s.down) Press(s, t);  // down and up within one frame: a tap
        Release(StateFor(t.fingerId), t, false);
        break;
      case TouchPhase::Canceled:
        if (s.down) Release(s, t, true);
        break;
    }
  }
  // The mouse hovers without its button, once there is a mouse: on a touch screen it
  // never moves from its start and must not hover what lies at the screen's corner.
  const bool mouseHere = std::find(seen.begin(), seen.end(), kMousePointerId) != seen.end();
  if (!mouseSeen_) mouseSeen_ = mouseHere || in.mousePosition() != startMouse_;
  if (mouseSeen_ && !mouseHere) {
    Touch m;
    m.fingerId = kMousePointerId;
    m.position = in.mousePosition();
    m.phase = TouchPhase::Stationary;
    PointerState& s = StateFor(kMousePointerId);
    // The mouse is absent from the pointers, so no button is held; this comes before EventFor,
    // which reads it to choose the press position.
    s.down = false;
    PointerEvent e = EventFor(s, m, nullptr);
    SceneObject* hit = HitAt(m.position);
    e.pointerEnter = hit;
    Hover(s, hit, e);
  }
  // Fingers that are gone lose their state.
  std::erase_if(pointers_, [&](const PointerState& s) {
    // The mouse keeps its state between frames because the next Hover needs the old target to send
    // it an exit.
    if (s.id == kMousePointerId) return false;
    return !s.down || std::find(seen.begin(), seen.end(), s.id) == seen.end();
  });

  // Pointers have been handled by now; while text is being edited, only Tab and Return are left
  // alone.
  if (editingText) return;
  if (tabNavigation && in.GetKeyDown(KeyCode::Tab)) NavigateDown();
  if (in.GetKeyDown(KeyCode::Return) && selected_)
    Execute<ISubmitHandler>(selected_.get(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  // Set ahead of the early return, so choosing the object already selected still shows the focus.
  focusVisible_ = true;
  if (object == selected_.get()) return;
  Ref<SceneObject> old = selected_;
  selected_ = object;
  if (old) Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
  // OnDeselect may itself select something else. That nested call has then notified its own
  // object, and this one, no longer selected, must not be told that it is.
  if (object && selected_.get() == object)
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// True only when the selection moved to a control below. With nothing selected, or at the end of
// the chain, it goes to firstSelected if there is one and returns false.
bool EventSystem::NavigateDown() {
  Selectable* current = selected_ ? selected_->GetComponent<Selectable>() : nullptr;
  Selectable* next = current ? current->FindSelectableOnDown() : nullptr;
  if (next) {
    SetSelectedGameObject(&next->gameObject());
    return true;
  }
  if (firstSelected) SetSelectedGameObject(firstSelected.get());
  return false;
}

}  // namespace tv
