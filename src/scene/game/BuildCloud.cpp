#include "scene/game/BuildCloud.h"

#include "flow/Popups.h"
#include "flow/settings/SettingsNavigator.h"
#include "garage/carselector.h"
#include "persistence/CheckDelete.h"
#include "persistence/MyRealTimePlayed.h"
#include "persistence/SynchronizationManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

namespace {

// The panel: what to type, the input, confirm and close.
CloudParts BuildDeletePanel(Scene& s, SceneObject& canvas, const Ref<carselector>& garage) {
  using namespace menu_colors;
  // The root starts hidden, so the components added to it below have their fields set before the
  // panel is first opened.
  SceneObject& root = MenuPanel(s, canvas, "DeleteCloudSave", {}, kBackdrop, false);
  Color face = kPanel;
  face.a = 1;  // over the settings screen: its labels must not show through
  SceneObject& panel = MenuPanel(s, root, "Panel", {0.2f, 0.2f, 0.8f, 0.8f}, face);
  MenuLabel(s, panel, "Title", {0.05f, 0.78f, 0.95f, 0.95f}, "delete_cloud_title", 32);
  // The phrase comes from CheckDelete itself and not from the menu texts, so a translation cannot
  // change what the player is asked to type.
  Text& phrase = MenuTextLabel(s, panel, "Phrase", {0.05f, 0.6f, 0.95f, 0.76f}, CheckDelete::kPhrase, 34);
  phrase.color = kPrimary;

  SceneObject& field = MenuPanel(s, panel, "Input", {0.1f, 0.38f, 0.9f, 0.56f}, {0.02f, 0.02f, 0.03f, 1});
  Text& typed = MenuTextLabel(s, field, "Text", {0.03f, 0, 0.97f, 1}, "", 30);
  auto& input = field.AddComponent<TextField>();
  input.textComponent = typed;
  // The limit must stay at least as long as the phrase, or it could not be typed in full.
  input.characterLimit = 40;

  auto& check = root.AddComponent<CheckDelete>();
  check.input = input;
  check.carSelector = garage;
  Button& confirm = MenuButton(s, panel, "Confirm", {0.08f, 0.08f, 0.46f, 0.28f}, "delete", kPrimary);
  confirm.onClick.AddListener([ref = Ref<CheckDelete>(check)] {
    if (ref) ref->Check();
  });
  Button& close = MenuButton(s, panel, "Close", {0.54f, 0.08f, 0.92f, 0.28f}, "close");
  // Closing only hides the panel, so the same one can be opened again.
  close.onClick.AddListener([ref = Ref<SceneObject>(root)] { SetActiveIfAlive(ref, false); });
  // Keys and a gamepad work the panel while it is open over the settings; Escape closes it alone.
  auto& keys = root.AddComponent<SettingsNavigator>();
  keys.order = {Ref<Selectable>(input), Ref<Selectable>(confirm), Ref<Selectable>(close)};
  // Both the navigator and the pop-up are given the Close button, so what closing does stays in
  // its one listener.
  keys.back = close;
  root.AddComponent<PopupPanel>().closeButton = close;
  return {root, check};
}

}  // namespace

CloudParts BuildCloud(Scene& s, const Ref<carselector>& garage, SceneObject& canvas,
                      SceneObject* buttonParent, const std::string& backupStore) {
  // The counter first: the synchroniser reads it when it starts.
  s.CreateObject("RealTimePlayed").AddComponent<MyRealTimePlayed>();

  SceneObject& syncObject = s.CreateObject("SynchronizationManager", nullptr, false);
  auto& sync = syncObject.AddComponent<SynchronizationManager>();
  sync.saveName = kSaveName;
  sync.backupStore = backupStore;
  syncObject.SetActive(true);

  CloudParts parts = BuildDeletePanel(s, canvas, garage);
  if (buttonParent) {
    // In line with the settings rows' controls, in their type size.
    Button& open = MenuButton(s, *buttonParent, "CloudSave", {0.4f, 0.04f, 1, 0.96f}, "menu_cloud_save", menu_colors::kSecondary, 22);
    open.onClick.AddListener([panel = parts.deletePanel] { SetActiveIfAlive(panel, true); });
  }
  return parts;
}

}  // namespace tv::scene
