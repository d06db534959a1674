/*
 * The Queue methods only record events; BeginFrame replays them in order and rebuilds what the
 * getters report for the frame. Keyboard and pad keep separate button states, which are then
 * merged into the key state that GetKey reads. Pointers live in live_ from press until the frame
 * after their lift, and the touch lists are rebuilt from it. Axes, acceleration, screen size and
 * the secondary mouse button bypass the queue and change at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace tv {

void Input::QueueKey(KeyCode key, bool down) {
  // The upper check matters because the key later indexes bitsets of size Count.
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  queue_.push_back({Event::Key, key, down, 0, {}, {}});
}
void Input::QueuePadButton(PadButton button, bool down) {
  if (button == PadButton::None || button >= PadButton::Count) return;
  queue_.push_back({Event::Pad, KeyCode::None, down, 0, {}, {}, button});
}
void Input::QueuePointerDown(int id, Vector2 p) { queue_.push_back({Event::PointerDown, KeyCode::None, true, id, p, {}}); }
void Input::QueuePointerMove(int id, Vector2 p) { queue_.push_back({Event::PointerMove, KeyCode::None, false, id, p, {}}); }
void Input::QueuePointerUp(int id, Vector2 p) { queue_.push_back({Event::PointerUp, KeyCode::None, false, id, p, {}}); }
void Input::QueueMouseMove(Vector2 p) { queue_.push_back({Event::MouseMove, KeyCode::None, false, kMousePointerId, p, {}}); }
void Input::QueueText(std::string utf8) { queue_.push_back({Event::Text, KeyCode::None, false, 0, {}, std::move(utf8)}); }

void Input::QueueFocusLost() { queue_.push_back({Event::FocusLost, KeyCode::None, false, 0, {}, {}}); }
void Input::QueuePadRemoved() { queue_.push_back({Event::PadRemoved, KeyCode::None, false, 0, {}, {}}); }

void Input::SetAxis(const std::string& name, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  // The stored value is the clamped one, and a push of exactly half does not count.
  if (std::abs(value) > 0.5f) lastDevice_ = InputDevice::KeysOrPad;  // a stick or trigger pushed, not resting noise
  for (auto& [n, v] : axes_)
    if (n == name) {
      v = value;
      return;
    }
  axes_.emplace_back(name, value);
}

// A stick axis is split into two one-sided values: Horizontal at -0.7 gives StickLeft 0.7 and
// StickRight 0.
float Input::PadValue(PadButton b) const {
  switch (b) {
    case PadButton::RightTrigger: return std::max(0.0f, GetAxis("Throttle"));
    case PadButton::LeftTrigger: return std::max(0.0f, GetAxis("Brake"));
    case PadButton::StickLeft: return std::max(0.0f, -GetAxis("Horizontal"));
    case PadButton::StickRight: return std::max(0.0f, GetAxis("Horizontal"));
    case PadButton::StickUp: return std::max(0.0f, GetAxis("Vertical"));
    case PadButton::StickDown: return std::max(0.0f, -GetAxis("Vertical"));
    default: return GetPadButton(b) ? 1.0f : 0.0f;
  }
}

KeyCode Input::FirstKeyboardKeyDown() const {
  // The scan goes by key number, so of several keys that went down in one frame the lowest is
  // returned, not the earliest.
  for (size_t i = 1; i < keyboard_.down.size(); ++i)
    if (keyboard_.down[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

PadButton Input::FirstPadButtonDown() const {
  // Triggers and stick directions can turn up here too, as BeginFrame presses them as buttons.
  for (size_t i = 1; i < pad_.down.size(); ++i)
    if (pad_.down[i]) return static_cast<PadButton>(i);
  return PadButton::None;
}

float Input::GetAxis(const std::string& name) const {
  for (const auto& [n, v] : axes_)
    if (n == name) return v;
  // An axis that was never set reads as centred.
  return 0.0f;
}

void Input::SetScreen(int width, int height, float dpi) {
  // At least one pixel each way, so the size can be divided by.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
  dpi_ = dpi;
}

void Input::BeginFrame() {
  // Only the down and up marks are cleared; held keys stay held until their release event.
  keyboard_.NewFrame();
  pad_.NewFrame();
  text_.clear();
  focusLost_ = padRemoved_ = false;
  // Pointers that ended last frame are gone now; the rest start the frame stationary.
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const PointerState& p) { return p.ended; }), live_.end());
  for (PointerState& p : live_) {
    p.began = false;
    // Movement is measured from here, so several moves in one frame add up to a single delta.
    p.lastFramePosition = p.position;
  }

  // Stopping early holds back everything behind the waiting event too, which keeps the order. With
  // finger 0 down and "up 0, down 0, key R" queued, this frame takes the lift, and the next takes
  // the new press and R.
  size_t handled = 0;
  for (; handled < queue_.size(); ++handled) {
    const Event& e = queue_[handled];
    // A pointer that goes down again in the frame it lifted (a quick second tap, or a
    // new finger given the freed id) waits for the next frame: this one reports the lift.
    if (e.kind == Event::PointerDown &&
        std::any_of(live_.begin(), live_.end(), [&](const PointerState& p) { return p.id == e.id && p.ended; }))
      break;
    switch (e.kind) {
      case Event::Key:
        // Set marks a change only, so a repeated down event for a held key does not count as a new
        // press.
        keyboard_.Set(Index(e.key), e.down);
        if (e.down) lastDevice_ = InputDevice::KeysOrPad;
        break;
      case Event::Pad:
        pad_.Set(Index(e.button), e.down);
        if (e.down) lastDevice_ = InputDevice::KeysOrPad;
        break;
      case Event::PointerDown: {
        auto it = std::find_if(live_.begin(), live_.end(), [&](const PointerState& p) { return p.id == e.id; });
        // A second down for a pointer that is already live adds no duplicate.
        if (it == live_.end()) live_.push_back({e.id, e.position, e.position, true, false});
        if (e.id != kMousePointerId) lastDevice_ = InputDevice::Touch;
        if (e.id == kMousePointerId) mousePosition_ = e.position;
        break;
      }
      case Event::PointerMove:
        for (PointerState& p : live_)
          if (p.id == e.id && !p.ended) p.position = e.position;
        if (e.id == kMousePointerId) mousePosition_ = e.position;
        break;
      case Event::PointerUp:
        // The lifted pointer stays in the list for this frame so that its end can be reported; an
        // unknown id changes nothing.
        for (PointerState& p : live_)
          if (p.id == e.id) {
            p.position = e.position;
            p.ended = true;
          }
        if (e.id == kMousePointerId) mousePosition_ = e.position;
        break;
      case Event::MouseMove:
        mousePosition_ = e.position;
        // A hover move also drags a pressed mouse pointer, whichever of the two move events the
        // backend sends.
        for (PointerState& p : live_)
          if (p.id == kMousePointerId && !p.ended) p.position = e.position;
        break;
      case Event::Text:
        text_ += e.text;
        break;
      case Event::FocusLost:
        focusLost_ = true;
        break;
      case Event::PadRemoved:
        padRemoved_ = true;
        break;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(handled));

  // The triggers and the stick's directions press as buttons past half way.
  for (PadButton b : {PadButton::LeftTrigger, PadButton::RightTrigger, PadButton::StickLeft, PadButton::StickRight,
                      PadButton::StickUp, PadButton::StickDown})
    pad_.Set(Index(b), PadValue(b) > 0.5f);
  // A key held through the keyboard and a pad button at once goes down with the first
  // and up with the last. A key let go and pressed again within one frame (a quick
  // double tap) goes up and down in that frame, as on the keyboard alone.
  const auto wasHeld = held_;
  // The previous merged state had to be copied before this line overwrites it, since the filter
  // below compares against it.
  held_ = keyboard_.held;
  down_ = keyboard_.down;
  up_ = keyboard_.up;
  for (size_t i = 1; i < pad_.held.size(); ++i) {
    const KeyCode key = MenuKeyOf(static_cast<PadButton>(i));
    if (key == KeyCode::None) continue;
    const size_t k = Index(key);
    // Several pad buttons may share a key, so their states are combined with "or", never assigned.
    held_[k] = held_[k] || pad_.held[i];
    down_[k] = down_[k] || pad_.down[i];
    up_[k] = up_[k] || pad_.up[i];
  }
  // Drops a press of a key that was held last frame and that no device let go: with the key down
  // on the keyboard, adding its pad button is no new press.
  down_ &= ~(wasHeld & ~up_);
  // The mirror case: if keyboard and pad both hold a key and the keyboard lets go, held_ is still
  // set and down_ is not, so the release is dropped. A quick double tap sets both marks, and both
  // survive.
  up_ &= ~(held_ & ~down_);

  touches_.clear();
  pointers_.clear();
  for (const PointerState& p : live_) {
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.position - p.lastFramePosition;
    // The order of these tests decides: a tap that starts and ends in one frame reports Ended and
    // never Began, and a pointer that moves in its first frame still reports Began.
    if (p.ended)
      t.phase = TouchPhase::Ended;
    else if (p.began)
      t.phase = TouchPhase::Began;
    else if (t.deltaPosition.sqrMagnitude() > 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    // live_ grows at its end, so both lists keep the order in which the pointers went down.
    pointers_.push_back(t);
    if (p.id != kMousePointerId) touches_.push_back(t);
  }
}

std::optional<Touch> Input::FindPointer(int id) const {
  // A pointer lifted this frame is still found, with phase Ended; from the next frame on the
  // result is empty.
  for (const Touch& t : pointers_)
    if (t.fingerId == id) return t;
  return std::nullopt;
}

}  // namespace tv
