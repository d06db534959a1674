/*
 * Builds the key binding screen and its prompt, both hidden. It walks ActionTable and gives each
 * action a name, a key button and a pad button, whose clicks reach ControlsMenu::Listen with the
 * action and the device. The same ControlsMenu is handed the rows, the message line and the
 * prompt's objects, while SettingsNavigator collects the buttons in the order they are built. The
 * prompt has to come last, because later children are drawn over earlier ones.
 */
#include "scene/menus/ControlsScreen.h"

#include <string>

#include "flow/Popups.h"
#include "flow/settings/ControlsMenu.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

using namespace menu_colors;

namespace {

// Two columns hold 18 actions. ColumnBox takes any column but 0 as the right one, so a nineteenth
// action would land on top of the tenth.
constexpr int kRowsPerColumn = 9;
// Rows step down by 0.08, so the ninth starts at 0.81 - 8 * 0.08 = 0.17 and ends at 0.098, just
// above the message line, whose top is 0.08.
constexpr float kTop = 0.81f, kRowHeight = 0.072f, kRowGap = 0.008f;
// Of a column: the action's name, then its key, then its pad button.
constexpr Box kName{0, 0, 0.38f, 1}, kKey{0.4f, 0.06f, 0.69f, 0.94f}, kPad{0.71f, 0.06f, 1, 0.94f};

Box ColumnBox(int column, float top, float bottom) {
  const float left = column == 0 ? 0.03f : 0.52f;
  return {left, bottom, left + 0.45f, top};
}

// Turns fractions of outer into fractions of outer's own parent, because the cells are children of
// the root and not of a row object. For the first row, {0.03, 0.738, 0.48, 0.81}, kKey runs from
// 0.03 + 0.4 * 0.45 = 0.21 to 0.03 + 0.69 * 0.45 = 0.3405.
Box Within(Box outer, Box inner) {
  const float w = outer.right - outer.left, h = outer.top - outer.bottom;
  return {outer.left + inner.left * w, outer.bottom + inner.bottom * h, outer.left + inner.right * w,
          outer.bottom + inner.top * h};
}

// Needs the "Label" child that MenuTextButton makes; neither the child nor its Text is checked, so
// do not pass an icon button.
Text& Caption(Button& b) { return *b.transform().Find("Label")->gameObject().GetComponent<Text>(); }

// The prompt that waits for a key or a button, over the whole screen so that nothing
// under it takes a click meanwhile.
void BuildPrompt(Scene& scene, SceneObject& root, ControlsMenu& menu) {
  SceneObject& prompt = MenuPanel(scene, root, "Prompt", {}, kBackdrop, false);
  Color face = kPanel;
  // The panel colour is slightly see-through; full alpha keeps the rows behind from showing
  // through the question.
  face.a = 1;
  SceneObject& panel = MenuPanel(scene, prompt, "Panel", {0.22f, 0.3f, 0.78f, 0.7f}, face);
  RoundPanel(*panel.GetComponent<Image>());
  Text& asked = MenuTextLabel(scene, panel, "Asked", {0.05f, 0.56f, 0.95f, 0.94f}, "", menu_type::kBody + 4);
  MenuLabel(scene, panel, "Hint", {0.05f, 0.36f, 0.95f, 0.54f}, "controls_cancel_hint", menu_type::kSmall)
      .color = kTextMuted;
  Button& cancel = MenuButton(scene, panel, "Cancel", {0.3f, 0.08f, 0.7f, 0.3f}, "controls_cancel");
  cancel.onClick.AddListener([m = Ref<ControlsMenu>(menu)] {
    if (m) m->Cancel();
  });
  // Escape closes it as a pop-up, which cancels.
  prompt.AddComponent<PopupPanel>().closeButton = cancel;
  menu.prompt = prompt;
  menu.promptText = asked;
}

}  // namespace

ControlsScreen BuildControlsScreen(Scene& scene, SceneObject& canvas) {
  ControlsScreen out;
  SceneObject& root = MenuPanel(scene, canvas, "Controls", {}, {0.03f, 0.04f, 0.06f, 1}, false);
  out.root = root;
  auto& nav = root.AddComponent<SettingsNavigator>();
  auto& menu = root.AddComponent<ControlsMenu>();
  out.menu = menu;
  MenuLabel(scene, root, "Title", {0.03f, 0.9f, 0.45f, 0.98f}, "controls_title", 40).alignment =
      TextAnchor::MiddleLeft;

  for (int column = 0; column < 2; ++column) {
    // The header strip spans 0.815 to 0.86, right above the first row's top at 0.81.
    const Box header = ColumnBox(column, kTop + 0.05f, kTop + 0.005f);
    const std::pair<Box, const char*> heads[] = {
        {kName, "controls_action"}, {kKey, "controls_keyboard"}, {kPad, "controls_gamepad"}};
    for (const auto& [box, term] : heads) {
      Text& t = MenuLabel(scene, root, std::string("Header_") + term, Within(header, box), term, menu_type::kSmall);
      t.color = kTextMuted;
      // Of the three cells the name alone starts at 0, so this lines its heading up with the
      // left-aligned names below.
      if (box.left == 0) t.alignment = TextAnchor::MiddleLeft;
    }
  }

  const auto& table = ActionTable();
  for (size_t i = 0; i < table.size(); ++i) {
    const ActionDefaults& row = table[i];
    // The table fills the left column first: entry 10 gives column 1, index 1, and so a top of
    // 0.81 - 0.08 = 0.73.
    const int column = static_cast<int>(i) / kRowsPerColumn, index = static_cast<int>(i) % kRowsPerColumn;
    const float top = kTop - static_cast<float>(index) * (kRowHeight + kRowGap);
    const Box box = ColumnBox(column, top, top - kRowHeight);
    const std::string name(row.name);
    Text& label = MenuLabel(scene, root, "Name_" + name, Within(box, kName), "controls_" + name, 20);
    label.alignment = TextAnchor::MiddleLeft;
    Button& key = MenuTextButton(scene, root, "Key_" + name, Within(box, kKey), "", kSecondary, menu_type::kSmall);
    Button& pad = MenuTextButton(scene, root, "Pad_" + name, Within(box, kPad), "", kSecondary, menu_type::kSmall);
    // The action and the device are captured by value, so each button keeps its own pair after the
    // loop has moved on.
    for (const bool onPad : {false, true})
      (onPad ? pad : key).onClick.AddListener([m = Ref<ControlsMenu>(menu), a = row.action, onPad] {
        if (m) m->Listen(a, onPad);
      });
    // Both buttons were built with empty captions; the row carries their Text objects so that the
    // menu can fill them in.
    menu.rows.push_back({row.action, key, Caption(key), pad, Caption(pad)});
    nav.order.emplace_back(key);
    nav.order.emplace_back(pad);
  }

  Text& message = MenuTextLabel(scene, root, "Message", {0.03f, 0.015f, 0.97f, 0.08f}, "", menu_type::kSmall + 2);
  message.color = kPrimary;
  menu.message = message;

  Button& restore = MenuButton(scene, root, "Restore", {0.5f, 0.9f, 0.76f, 0.98f}, "controls_restore", kSecondary,
                               menu_type::kSmall + 4);
  restore.onClick.AddListener([m = Ref<ControlsMenu>(menu)] {
    if (m) m->ResetToDefaults();
  });
  Button& close = MenuButton(scene, root, "Close", {0.78f, 0.9f, 0.97f, 0.98f}, "close", kPrimary);
  close.onClick.AddListener([r = Ref<SceneObject>(root)] { SetActiveIfAlive(r, false); });
  // Added after the bindings, so these two end the navigation order although they stand at the top
  // of the screen.
  nav.order.emplace_back(restore);
  nav.order.emplace_back(close);
  nav.back = close;
  out.restore = restore;
  out.close = close;
  // Escape closes it like every pop-up (and then does not also resume a paused run).
  root.AddComponent<PopupPanel>().closeButton = close;
  BuildPrompt(scene, root, menu);  // last: drawn over the rest
  return out;
}

}  // namespace tv::scene
