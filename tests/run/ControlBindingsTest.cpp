// The bindings of the driving actions: the defaults, what a stored choice reads as,
// the refusal of a key another action has, and the reset.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "run/ControlBindings.h"

namespace tv {
namespace {

class ControlBindingsTest : public ::testing::Test {
 protected:
  // The reset also forgets which warnings were already given, so the counts in one test do not
  // depend on the tests before it.
  void SetUp() override { StaticsRegistry::ResetAll(); }
  std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
};

TEST_F(ControlBindingsTest, NoTwoActionsShareAKeyOrAButtonByDefault) {
  std::set<KeyCode> keys;
  std::set<PadButton> pads;
  for (const ActionDefaults& row : ActionTable()) {
    // insert reports false in second when the value is already in the set, which names the later
    // of two rows that share a key.
    EXPECT_TRUE(keys.insert(row.key).second) << row.name << " shares its key";
    EXPECT_TRUE(pads.insert(row.pad).second) << row.name << " shares its button";
    EXPECT_NE(row.key, KeyCode::None) << row.name;
    EXPECT_NE(row.pad, PadButton::None) << row.name;
    // Escape and Back cancel a capture on the controls screen; nothing can have them.
    EXPECT_NE(row.key, KeyCode::Escape) << row.name;
    EXPECT_NE(row.pad, PadButton::Back) << row.name;
  }
}

TEST_F(ControlBindingsTest, AStoredNameIsUsedAndAnUnknownOneReadsAsTheDefaultWithOneWarning) {
  struct Case {
    const char* stored;  // nullptr: absent
    KeyCode expected;
    bool warns;
  };
  // Names are read without regard to case. An empty name and "none" are treated like an unknown
  // one, so a stored value cannot leave an action without a key.
  const Case cases[] = {
      {nullptr, KeyCode::N, false}, {"j", KeyCode::J, false},          {"left shift", KeyCode::LeftShift, false},
      {"J", KeyCode::J, false},     {"hyperspace", KeyCode::N, true},  {"", KeyCode::N, true},
      {"none", KeyCode::N, true},
  };
  for (const Case& c : cases) {
    // Each row starts afresh: the reset lets a warning come again, and the deletion makes the
    // first row truly absent.
    StaticsRegistry::ResetAll();
    store->DeleteKey("bind.key.nitro");
    if (c.stored) store->SetString("bind.key.nitro", c.stored);
    const uint64_t mark = Log::Mark();
    EXPECT_EQ(BoundKey(*store, Action::Nitro), c.expected) << (c.stored ? c.stored : "(absent)");
    // The second read has to give the same key without another warning; the count below covers
    // both reads.
    EXPECT_EQ(BoundKey(*store, Action::Nitro), c.expected);
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), c.warns ? 1u : 0u) << (c.stored ? c.stored : "(absent)");
  }
  // A number where a name belongs also falls back to the default, and the warning names the
  // setting.
  store->SetInt("bind.pad.nitro", 3);  // the wrong type
  const uint64_t mark = Log::Mark();
  EXPECT_EQ(BoundPad(*store, Action::Nitro), PadButton::A);
  EXPECT_TRUE(Log::ContainsSince(mark, "bind.pad.nitro"));
  store->SetString("bind.pad.nitro", "dpad left");
  EXPECT_EQ(BoundPad(*store, Action::Nitro), PadButton::DpadLeft);
}

TEST_F(ControlBindingsTest, AKeyAnotherActionHasIsRefusedAndNothingChanges) {
  // The result is the action that already has the key, or nullopt when the binding was made.
  // Lights has L by default with nothing stored, so the search for a conflict has to cover
  // defaults as well as stored choices.
  EXPECT_EQ(BindKey(*store, Action::Nitro, KeyCode::L), Action::Lights);
  EXPECT_FALSE(store->HasKey("bind.key.nitro"));
  EXPECT_EQ(BindPad(*store, Action::Nitro, PadButton::Y), Action::View);
  EXPECT_EQ(BoundPad(*store, Action::Nitro), PadButton::A);

  EXPECT_EQ(BindKey(*store, Action::Nitro, KeyCode::N), std::nullopt) << "its own key again is no conflict";
  EXPECT_EQ(BindKey(*store, Action::Nitro, KeyCode::J), std::nullopt);
  EXPECT_EQ(store->GetString("bind.key.nitro"), "j");
  // Conflicts are judged by the bindings in force now: with nitro stored on J, its default N is
  // open to others.
  EXPECT_EQ(BindKey(*store, Action::Lights, KeyCode::N), std::nullopt) << "the key nitro gave up is free";
  EXPECT_EQ(BindKey(*store, Action::Lights, KeyCode::J), Action::Nitro) << "the new one is taken";
}

TEST_F(ControlBindingsTest, ActionsFireFromTheKeyboardOrThePadButNotFromAPadsMenuKey) {
  Input in;
  in.QueueKey(KeyCode::L, true);
  // Queued input counts from the next BeginFrame, so each change below is followed by one before
  // it is checked.
  in.BeginFrame();
  EXPECT_TRUE(ActionDown(*store, in, Action::Lights));
  in.QueuePadButton(PadButton::DpadUp, true);  // also the menus' Up arrow, which is the throttle's key
  in.BeginFrame();
  EXPECT_TRUE(ActionDown(*store, in, Action::Lights));
  EXPECT_FALSE(ActionHeld(*store, in, Action::Throttle)) << "the d-pad's menu key drives nothing";
  in.QueueKey(KeyCode::L, false);
  in.BeginFrame();
  // An action is released when its last source lets go. The key is up here but the pad button is
  // not, so the release comes three lines later with the button.
  EXPECT_FALSE(ActionUp(*store, in, Action::Lights)) << "still held on the pad";
  in.QueuePadButton(PadButton::DpadUp, false);
  in.BeginFrame();
  EXPECT_TRUE(ActionUp(*store, in, Action::Lights));

  in.SetAxis("Throttle", 0.3f);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(ActionValue(*store, in, Action::Throttle), 0.3f) << "the trigger's travel";
  in.QueueKey(KeyCode::UpArrow, true);
  in.BeginFrame();
  // A held key gives the full value of 1, and the larger value wins over the 0.3 still on the
  // axis.
  EXPECT_FLOAT_EQ(ActionValue(*store, in, Action::Throttle), 1);
}

TEST_F(ControlBindingsTest, ResetRestoresEveryDefault) {
  ASSERT_EQ(BindKey(*store, Action::Nitro, KeyCode::J), std::nullopt);
  // This bind is refused because LeftIndicator has the button, so View takes the free StickUp
  // instead. The reset then has a changed key, a changed button and an unreadable name to clear.
  ASSERT_EQ(BindPad(*store, Action::View, PadButton::DpadLeft), Action::LeftIndicator);
  ASSERT_EQ(BindPad(*store, Action::View, PadButton::StickUp), std::nullopt);
  store->SetString("bind.key.lights", "nonsense");
  EXPECT_TRUE(ResetBindings(*store));
  // The check goes through the whole table, so an action added later is covered without a change
  // here.
  for (const ActionDefaults& row : ActionTable()) {
    EXPECT_EQ(BoundKey(*store, row.action), row.key) << row.name;
    EXPECT_EQ(BoundPad(*store, row.action), row.pad) << row.name;
  }
}

}  // namespace
}  // namespace tv
