/*
 * Moves the selection through a screen's controls by keys and stick. Update turns a frame's input
 * into steps for Move and Adjust, and LateUpdate relinks selectOnDown across the controls usable
 * by then. All navigators share the list open_: enabling one puts it at the end, and one that is
 * not last neither acts on input nor relinks.
 */
#include "flow/settings/SettingsNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"

namespace tv {

std::vector<Selectable*> SettingsNavigator::Usable() const {
  std::vector<Selectable*> out;
  for (const Ref<Selectable>& s : order)
    if (s && s->isActiveAndEnabled() && s->IsInteractable()) out.push_back(s.get());
  return out;
}

Selectable* SettingsNavigator::Selected() const {
  const EventSystem* es = EventSystem::Current(*this);
  SceneObject* o = es ? es->currentSelectedGameObject() : nullptr;
  return o ? o->GetComponent<Selectable>() : nullptr;
}

void SettingsNavigator::Select(Selectable* s) {
  if (EventSystem* es = EventSystem::Current(*this)) es->SetSelectedGameObject(s ? &s->gameObject() : nullptr);
}

// The list holds raw pointers, so a destroyed navigator must not stay in it; erasing one that is
// already gone does nothing.
SettingsNavigator::~SettingsNavigator() { std::erase(open_, this); }

void SettingsNavigator::OnEnable() {
  vertical_ = horizontal_ = {};
  selectFirst_ = true;  // the controls below wake after this object
  // Erased before it is added, so the list holds each navigator once.
  std::erase(open_, this);
  open_.push_back(this);
}

void SettingsNavigator::OnDisable() { std::erase(open_, this); }

bool SettingsNavigator::Covered() const { return !open_.empty() && open_.back() != this; }

void SettingsNavigator::LateUpdate() {
  if (!Covered()) Chain();
}

void SettingsNavigator::Move(int steps) {
  if (steps == 0) return;
  // Walk the whole order from the selected control, which may itself have stopped
  // being usable (a value button that was just chosen).
  const int n = static_cast<int>(order.size());
  const Selectable* current = Selected();
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (order[static_cast<size_t>(k)].get() == current) i = k;
  // The selection is not in the order, so the walk enters from the end it would come from: the
  // first usable control going forward, the last going back.
  if (i < 0) {
    const std::vector<Selectable*> usable = Usable();
    if (!usable.empty()) Select(steps > 0 ? usable.front() : usable.back());
    return;
  }
  const int dir = steps > 0 ? 1 : -1;
  for (int left = std::abs(steps); left > 0; --left) {
    for (int k = 1; k <= n; ++k) {
      // Adding n again turns a negative remainder into an index: with n = 5, i = 0 and dir = -1,
      // the first try is -1 % 5 = -1, then 4. At k = n the walk is back at i, so a sole usable
      // control keeps the selection.
      const int j = ((i + dir * k) % n + n) % n;
      Selectable* s = order[static_cast<size_t>(j)].get();
      if (s && s->isActiveAndEnabled() && s->IsInteractable()) {
        i = j;
        break;
      }
    }
  }
  Select(order[static_cast<size_t>(i)].get());
}

void SettingsNavigator::Adjust(int direction) {
  Selectable* s = Selected();
  if (auto* slider = dynamic_cast<Slider*>(s); slider && slider->IsInteractable()) {
    // With the default 20 steps, a slider from 0 to 1 moves by 0.05 a press.
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue() - slider->minValue()) / sliderSteps;
    slider->value(slider->value() + step * static_cast<float>(direction));
    return;
  }
  Move(direction);
}

void SettingsNavigator::Chain() {
  const std::vector<Selectable*> usable = Usable();
  // The last control links back to the first, and a single one links to itself.
  for (size_t i = 0; i < usable.size(); ++i) usable[i]->selectOnDown = usable[(i + 1) % usable.size()];
}

int SettingsNavigator::StickStep(float axis, Push& push, float dt) const {
  if (std::abs(axis) < stickThreshold) {
    push = {};
    return 0;
  }
  push.held += dt;
  if (push.held < push.nextAt) return 0;
  // A new push has nextAt 0 and steps at once. With the default timings the following steps come
  // at 0.4, 0.55 and 0.7 s of held time.
  push.nextAt = push.nextAt == 0 ? repeatDelay : push.nextAt + repeatInterval;
  return axis > 0 ? 1 : -1;
}

void SettingsNavigator::Update() {
  const EventSystem* es = EventSystem::Current(*this);
  if (es && es->editingText) return;
  if (Covered()) {
    // Pushes are forgotten while covered, so a stick still held when the upper panel closes counts
    // as a new push.
    vertical_ = horizontal_ = {};
    return;
  }
  if (selectFirst_) {
    selectFirst_ = false;
    const std::vector<Selectable*> usable = Usable();
    if (!usable.empty()) Select(usable.front());
  }
  const Input& in = input();
  // Unscaled time keeps a held push repeating while the game's time scale is 0.
  const float dt = time().unscaledDeltaTime;
  const int down = (in.GetKeyDown(KeyCode::DownArrow) ? 1 : 0) - (in.GetKeyDown(KeyCode::UpArrow) ? 1 : 0) -
                   StickStep(in.GetAxis("Vertical"), vertical_, dt);
  const int right = (in.GetKeyDown(KeyCode::RightArrow) ? 1 : 0) - (in.GetKeyDown(KeyCode::LeftArrow) ? 1 : 0) +
                    StickStep(in.GetAxis("Horizontal"), horizontal_, dt);
  if (down != 0) Move(down);
  if (right != 0) Adjust(right);
  if (back && in.GetKeyDown(KeyCode::Backspace)) back->onClick.Invoke();  // the gamepad's B
}

}  // namespace tv
