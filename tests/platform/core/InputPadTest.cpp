// Gamepad buttons in the input state: their own buttons, the menu keys they stand
// for, and the triggers and stick directions that press as buttons.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace tv {
namespace {

// Queues pad buttons, keys and axis values on an Input, calls BeginFrame and reads the state back.
// Button and key changes are checked after the BeginFrame that follows them, and a Down or Up
// answer belongs to that one frame. Pad A also reads as Return through GetKey, while the calls
// with Keyboard in their names answer for the keyboard alone.
TEST(InputPad, MenuButtonsReadAsKeysButNotAsTheKeyboards) {
  Input in;
  in.QueuePadButton(PadButton::A, true);
  in.QueuePadButton(PadButton::X, true);
  in.BeginFrame();
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Return)) << "A confirms in the menus";
  EXPECT_FALSE(in.GetKeyboardKeyDown(KeyCode::Return));
  EXPECT_EQ(in.FirstPadButtonDown(), PadButton::A);
  EXPECT_EQ(in.FirstKeyboardKeyDown(), KeyCode::None);
  EXPECT_EQ(in.lastDevice(), InputDevice::KeysOrPad);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKey(KeyCode::Return)) << "held while the button is";
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Return));

  // The keyboard's Return and the pad's A together: letting one go keeps the key held.
  in.QueueKey(KeyCode::Return, true);
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Return)) << "already held through the pad";
  EXPECT_TRUE(in.GetKeyboardKeyDown(KeyCode::Return));
  in.QueuePadButton(PadButton::A, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::A));
  EXPECT_TRUE(in.GetKey(KeyCode::Return));
  // Return has two holders here, so its up edge must wait for the last one: the pad lets go first,
  // and GetKeyUp turns true when the keyboard lets go as well.
  EXPECT_FALSE(in.GetKeyUp(KeyCode::Return));
  in.QueueKey(KeyCode::Return, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Return));
  EXPECT_TRUE(in.GetPadButton(PadButton::X)) << "X has no menu key and stays a button";
}

TEST(InputPad, TriggersAndStickPressPastHalfWay) {
  Input in;
  in.SetAxis("Throttle", 0.4f);
  // A signed axis is split into two buttons with positive values: -0.8 gives StickLeft 0.8 and
  // StickRight 0.
  in.SetAxis("Horizontal", -0.8f);
  in.BeginFrame();
  EXPECT_FALSE(in.GetPadButton(PadButton::RightTrigger));
  EXPECT_FLOAT_EQ(in.PadValue(PadButton::RightTrigger), 0.4f) << "the analog value is kept";
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::StickLeft));
  EXPECT_FLOAT_EQ(in.PadValue(PadButton::StickLeft), 0.8f);
  EXPECT_FLOAT_EQ(in.PadValue(PadButton::StickRight), 0);
  in.SetAxis("Throttle", 0.9f);
  in.SetAxis("Horizontal", 0);
  in.BeginFrame();
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::RightTrigger));
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::StickLeft));
}

TEST(InputPad, NamesGoBothWays) {
  // Running up to Count brings in new buttons by themselves; two buttons sharing a name would fail
  // the round trip.
  for (int i = 1; i < static_cast<int>(PadButton::Count); ++i) {
    const auto b = static_cast<PadButton>(i);
    EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b) << PadButtonName(b);
  }
  EXPECT_EQ(PadButtonFromName("turbo"), PadButton::None);
  EXPECT_EQ(PadButtonFromName(""), PadButton::None);
}

}  // namespace
}  // namespace tv
