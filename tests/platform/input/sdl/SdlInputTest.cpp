// The SDL input backend: key and button names, pointer ids, pixel conversion and tilt.
// Events are built by hand; no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/sdl/SdlInput.h"
#include "platform/input/sdl/SdlKeys.h"

namespace tv {
namespace {

// Feeds hand-made SDL events to SdlInput and reads the outcome from Input. Send passes an event on
// together with the window's view; keys, buttons and pointers are then read after a BeginFrame,
// axes can be read at once, and the tilt moves on in EndEvents. Key mapping, finger ids and tilt
// stepping are also tested on their own, without events.
TEST(SdlKeys, ScancodesMapToTheGamesKeys) {
  // The mapping is not one to one: Return and the keypad's Enter give the same key, and a scancode
  // without a game key gives None.
  const std::pair<SDL_Scancode, KeyCode> table[] = {
      {SDL_SCANCODE_A, KeyCode::A},          {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_1, KeyCode::Alpha1},     {SDL_SCANCODE_9, KeyCode::Alpha9},
      {SDL_SCANCODE_0, KeyCode::Alpha0},     {SDL_SCANCODE_F1, KeyCode::F1},
      {SDL_SCANCODE_F12, KeyCode::F12},      {SDL_SCANCODE_SPACE, KeyCode::Space},
      {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},   {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RALT, KeyCode::RightAlt},
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_SLASH, KeyCode::Slash},
      {SDL_SCANCODE_CAPSLOCK, KeyCode::None}, {SDL_SCANCODE_UNKNOWN, KeyCode::None},
  };
  for (auto [sc, key] : table) EXPECT_EQ(KeyFromScancode(sc), key) << SDL_GetScancodeName(sc);
}

TEST(PointerIds, FingersGetTheLowestFreeIdAndKeepItWhileDown) {
  PointerIds ids;
  EXPECT_EQ(ids.Acquire(9001), 0);
  EXPECT_EQ(ids.Acquire(42), 1);
  EXPECT_EQ(ids.Acquire(9001), 0) << "the same finger again keeps its id";
  EXPECT_EQ(ids.Release(9001), 0);
  EXPECT_EQ(ids.Find(42), 1) << "other fingers keep theirs";
  EXPECT_EQ(ids.Acquire(7), 0) << "a freed id is reused";
  // Finger 7 has just taken the freed 0 and finger 42 still holds 1, so the lowest free id is 2.
  EXPECT_EQ(ids.Acquire(8), 2);
  // A finger that was not acquired gives -1 from both Release and Find.
  EXPECT_EQ(ids.Release(12345), -1);
  EXPECT_EQ(ids.Find(12345), -1);
}

TEST(Tilt, KeysLeanAtAFixedRateAndReturnToLevel) {
  const TiltSettings s;  // 0.6 g from keys, 3 g/s
  float t = 0;
  // 0.1 s at 3 g/s moves the tilt by 0.3, half way to the key tilt of 0.6.
  t = StepTilt(t, false, true, 0, 0.1f, s);
  EXPECT_NEAR(t, 0.3f, 1e-5f);
  t = StepTilt(t, false, true, 0, 1.0f, s);
  EXPECT_NEAR(t, 0.6f, 1e-5f) << "stops at the key tilt";
  t = StepTilt(t, true, true, 0.5f, 1.0f, s);
  // The stick at 0.5 asks for half of its full 0.7 g, which is 0.35.
  EXPECT_NEAR(t, 0.35f, 1e-5f) << "both keys cancel; the stick decides";
  t = StepTilt(t, false, false, 0, 1.0f, s);
  // Compared exactly: the tilt must land on level and not just come near it.
  EXPECT_EQ(t, 0.0f);
  EXPECT_NEAR(StepTilt(0, true, false, 0, 1, s), -0.6f, 1e-5f);
  EXPECT_EQ(StepTilt(0.2f, false, false, 0, -1, s), 0.2f) << "a negative frame time changes nothing";

  const Vector3 level = TiltAcceleration(0), leaning = TiltAcceleration(0.6f);
  EXPECT_EQ(level, Vector3(0, -1, 0));
  // The sideways part is the tilt itself and y takes up the rest of the unit length: 0.6 across
  // leaves 0.8 down.
  EXPECT_NEAR(leaning.x, 0.6f, 1e-6f);
  EXPECT_NEAR(leaning.magnitude(), 1.0f, 1e-5f) << "still one g in all";
  // A tilt above 1 is clamped, since no y could then bring the length back to one g.
  EXPECT_EQ(TiltAcceleration(3).x, 1.0f);
}

class SdlInputTest : public ::testing::Test {
 protected:
  SdlView view{640, 360, 2.0f};  // a high-dpi window of 320x180 units
  Input input;
  SdlInput sdl;

  void Send(const SDL_Event& e) { sdl.HandleEvent(e, input, view); }
  static SDL_Event Key(SDL_Scancode sc, bool down) {
    // Starting from zeroes matters, because fields the helper leaves unset, such as repeat, are
    // then 0 and not random.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    return e;
  }
  // SDL gives finger positions as fractions of the window measured from the top left, so x and y
  // run from 0 to 1.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
};

TEST_F(SdlInputTest, KeysAreDownForOneFrameAndRepeatsAreIgnored) {
  Send(Key(SDL_SCANCODE_R, true));
  SDL_Event repeat = Key(SDL_SCANCODE_R, true);
  repeat.key.repeat = 1;
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
  // Sent while the key is held, this must neither start a new key-down nor end the hold.
  Send(repeat);
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::R));
  EXPECT_TRUE(input.GetKey(KeyCode::R));
  Send(Key(SDL_SCANCODE_R, false));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::R));
}

TEST_F(SdlInputTest, MouseBecomesPointerInPixelsFromTheBottom) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;
  Send(down);
  input.BeginFrame();
  ASSERT_TRUE(input.FindPointer(kMousePointerId));
  // Window units are scaled by 2 to (20, 40) in pixels, then y is flipped: 360 - 40 = 320.
  EXPECT_EQ(input.FindPointer(kMousePointerId)->position, Vector2(20, 320));
  EXPECT_EQ(input.FindPointer(kMousePointerId)->phase, TouchPhase::Began);
  EXPECT_EQ(input.touchCount(), 0) << "the mouse is not a touch";

  SDL_Event right = down;
  right.type = SDL_MOUSEBUTTONUP;
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  SDL_Event fromTouch = down;
  fromTouch.type = SDL_MOUSEBUTTONUP;
  // SDL also makes mouse events out of touches and marks them with this id. Taking them as real
  // clicks would let a finger move or lift the mouse pointer.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  Send(fromTouch);
  input.BeginFrame();
  ASSERT_TRUE(input.FindPointer(kMousePointerId));
  EXPECT_NE(input.FindPointer(kMousePointerId)->phase, TouchPhase::Ended)
      << "right buttons and touch-made clicks do not lift the pointer";
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallStableIds) {
  Send(Finger(SDL_FINGERDOWN, 555, 0.25f, 0.75f));
  Send(Finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.25 * 640 is 160, and y counts from the bottom: (1 - 0.75) * 360 = 90.
  EXPECT_EQ(input.GetTouch(0).position, Vector2(160, 90));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);

  Send(Finger(SDL_FINGERUP, 555, 0.25f, 0.75f));
  Send(Finger(SDL_FINGERMOTION, 777, 0.5f, 0.25f));
  input.BeginFrame();
  // The count is taken a frame after the lift, when the ended touch has left the list.
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(320, 270));
  Send(Finger(SDL_FINGERDOWN, 999, 0.1f, 0.1f));
  input.BeginFrame();
  EXPECT_TRUE(input.FindPointer(0)) << "the freed id 0 goes to the new finger";
}

TEST_F(SdlInputTest, GamepadAxesButtonsAndTilt) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = 32767;
  Send(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // About 0.09 of the full range of 32767, so Vertical must read exactly 0.
  axis.caxis.value = 3000;  // inside the dead zone
  Send(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  Send(axis);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(input.GetAxis("Throttle"), 1);

  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Send(button);
  button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  Send(button);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::Start));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape)) << "Start is the menus' Escape";
  EXPECT_FALSE(input.GetKeyboardKeyDown(KeyCode::Escape)) << "but not the keyboard's";
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::Y));
  EXPECT_FALSE(input.anyKeyDown() && input.GetKey(KeyCode::V)) << "Y is a button of its own, no key";
  EXPECT_TRUE(input.GetPadButton(PadButton::RightTrigger)) << "the trigger pulled all the way presses";
  EXPECT_TRUE(input.GetPadButton(PadButton::StickRight));
  EXPECT_FALSE(input.GetPadButton(PadButton::StickUp));

  // The stick leans the virtual device: 3 g/s toward 0.7 g.
  sdl.EndEvents(input, 0.1f);
  // One step of 0.1 s at 3 g/s, still short of the stick's 0.7.
  EXPECT_NEAR(input.acceleration().x, 0.3f, 1e-5f);
  Send(Key(SDL_SCANCODE_Q, true));
  // From 0.3 to -0.6 takes three steps of 0.3; the other seven show that the tilt stays there.
  for (int i = 0; i < 10; ++i) sdl.EndEvents(input, 0.1f);
  EXPECT_NEAR(input.acceleration().x, -0.6f, 1e-5f) << "Q wins over the stick";
}

}  // namespace
}  // namespace tv
