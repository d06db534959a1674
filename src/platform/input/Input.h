// The player's input as the game reads it: keys, pointers (touches and the mouse),
// device acceleration and the screen. A backend (the window system, or a test
// script) queues events; the engine applies them at the start of each frame, so a
// key pressed between frames is "down" for exactly one frame.
//
//   input.QueueKey(KeyCode::R, true);          // a script or the window backend
//   engine.Step(dt);
//   input.GetKeyDown(KeyCode::R);              // true during this frame only
//
// Gamepad buttons are read as buttons; the menu's buttons (A, B, Start, Back, the
// d-pad) also read as the keys they stand for (MenuKeyOf), so every screen that
// takes keys takes the pad. GetKeyboardKey* see the keyboard alone, for bindings
// that a pad button must not set off through its menu key.
//
// Positions are in pixels with the origin at the bottom-left, y up.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"

namespace tv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player last drove with: a finger on the screen, or keys and a gamepad
// (whose buttons arrive as keys). The mouse is neither.
enum class InputDevice { None, Touch, KeysOrPad };

struct Touch {
  int fingerId = 0;         // stable while the finger is down
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;         // px, y up from the bottom
  Vector2 deltaPosition;    // px moved since the last frame
};

// Pointer id of the mouse; touches use ids from 0 up.
inline constexpr int kMousePointerId = -1;

class Input {
 public:
  // --- queued by backends ---
  void QueueKey(KeyCode key, bool down);
  void QueuePadButton(PadButton button, bool down);  // the triggers and stick come as axes
  void QueuePointerDown(int id, Vector2 position);
  void QueuePointerMove(int id, Vector2 position);
  void QueuePointerUp(int id, Vector2 position);
  void QueueMouseMove(Vector2 position);  // hover, no button
  void QueueText(std::string utf8);
  // The window lost the focus; a gamepad was unplugged. Each is seen for one frame.
  void QueueFocusLost();
  void QueuePadRemoved();
  void SetAcceleration(Vector3 a) { acceleration_ = a; }
  // Gamepad or keyboard axes by name ("Horizontal", "Vertical", "Throttle", ...), -1..1.
  void SetAxis(const std::string& name, float value);
  void SetScreen(int width, int height, float dpi);

  // --- called by the engine at the start of a frame ---
  void BeginFrame();

  // --- read by the game ---
  bool GetKey(KeyCode k) const { return held_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
  bool GetKeyboardKey(KeyCode k) const { return keyboard_.held[Index(k)]; }
  bool GetKeyboardKeyDown(KeyCode k) const { return keyboard_.down[Index(k)]; }
  bool GetKeyboardKeyUp(KeyCode k) const { return keyboard_.up[Index(k)]; }
  bool GetPadButton(PadButton b) const { return pad_.held[Index(b)]; }
  bool GetPadButtonDown(PadButton b) const { return pad_.down[Index(b)]; }
  bool GetPadButtonUp(PadButton b) const { return pad_.up[Index(b)]; }
  // 0..1: how far a trigger or a stick direction is pushed; 0 or 1 for the others.
  float PadValue(PadButton b) const;
  // The first key (keyboard) or button (pad) that went down this frame, None if none did.
  KeyCode FirstKeyboardKeyDown() const;
  PadButton FirstPadButtonDown() const;
  bool anyKeyDown() const { return down_.any() || pad_.down.any(); }
  InputDevice lastDevice() const { return lastDevice_; }
  bool focusLost() const { return focusLost_; }
  bool padRemoved() const { return padRemoved_; }

  // Touches only (not the mouse), in the order the fingers went down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // Every pointer that is down or just went up, the mouse's left button included.
  const std::vector<Touch>& pointers() const { return pointers_; }
  std::optional<Touch> FindPointer(int id) const;

  Vector2 mousePosition() const { return mousePosition_; }
  // The secondary (right) mouse button, held; on a desktop it stands in for a second finger.
  bool GetSecondaryMouseButton() const { return secondaryHeld_; }
  void SetSecondaryMouseButton(bool held) { secondaryHeld_ = held; }
  const std::string& textThisFrame() const { return text_; }

  Vector3 acceleration() const { return acceleration_; }  // g units; (0, -1, 0) lying flat
  float GetAxis(const std::string& name) const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Dots per inch; the fallback when the device reports none.
  float dpi() const { return dpi_ > 0 ? dpi_ : kFallbackDpi; }
  static constexpr float kFallbackDpi = 96.0f;

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  static size_t Index(PadButton b) { return static_cast<size_t>(b); }
  // Held, went down and went up this frame.
  template <size_t N>
  struct Buttons {
    std::bitset<N> held, down, up;
    void NewFrame() { down.reset(), up.reset(); }
    void Set(size_t i, bool on) {
      if (on && !held[i]) down[i] = true;
      if (!on && held[i]) up[i] = true;
      held[i] = on;
    }
  };
  struct Event {
    enum Kind { Key, Pad, PointerDown, PointerMove, PointerUp, MouseMove, Text, FocusLost, PadRemoved } kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    int id = 0;
    Vector2 position;
    std::string text;
    PadButton button = PadButton::None;
  };
  struct PointerState {
    int id;
    Vector2 position;
    Vector2 lastFramePosition;
    bool began;
    bool ended;
  };

  std::vector<Event> queue_;
  Buttons<static_cast<size_t>(KeyCode::Count)> keyboard_;
  Buttons<static_cast<size_t>(PadButton::Count)> pad_;
  // The keyboard's keys with the pad's menu keys added.
  std::bitset<static_cast<size_t>(KeyCode::Count)> held_, down_, up_;
  std::vector<PointerState> live_;
  std::vector<Touch> touches_, pointers_;
  Vector2 mousePosition_;
  bool secondaryHeld_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  bool focusLost_ = false, padRemoved_ = false;
  std::string text_;
  Vector3 acceleration_{0, -1, 0};
  std::vector<std::pair<std::string, float>> axes_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  float dpi_ = 0;
};

}  // namespace tv
