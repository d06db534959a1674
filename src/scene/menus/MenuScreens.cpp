#include "scene/menus/MenuScreens.h"
#include <utility>

#include "flow/SelectedModeLook.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameMode.h"
#include "run/SettingKeys.h"

namespace tv::scene {

using namespace menu_colors;

// The menu takes the left part of the screen; the garage shows the car on the right.
MainMenuScreen BuildMainMenu(Scene& scene, SceneObject& canvas, const TrackWorlds& worlds) {
  MainMenuScreen m;
  SceneObject& root = MenuElement(scene, canvas, "MainMenu", {});
  m.root = root;
  MenuLabel(scene, root, "Title", {0.02f, 0.88f, 0.46f, 0.98f}, "game_title", menu_type::kTitle);

  m.trafficMode = MenuButton(scene, root, "TrafficMode", {0.02f, 0.74f, 0.16f, 0.85f}, "menu_traffic", kSecondary, 26);
  m.raceTrackMode = MenuButton(scene, root, "RaceTrackMode", {0.17f, 0.74f, 0.31f, 0.85f}, "menu_race_track", kSecondary, 26);
  m.driftMode = MenuButton(scene, root, "DriftMode", {0.32f, 0.74f, 0.46f, 0.85f}, "menu_drift", kSecondary, 26);
  // The chosen mode's button stands out from the others.
  auto& look = root.AddComponent<SelectedModeLook>();
  look.selected = kSelected;
  for (auto [button, mode] : {std::pair{m.trafficMode, GameMode::Traffic}, std::pair{m.driftMode, GameMode::Drift},
                              std::pair{m.raceTrackMode, GameMode::RaceTrack}})
    look.modes.push_back({mode, button->GetComponent<Image>(), kSecondary});

  // Both lists share one place; the stored mode decides which shows first.
  const GameMode mode = ReadGameMode(scene.engine().prefs());
  const bool drift = mode == GameMode::Drift;
  const Box lists{0.02f, 0.44f, 0.46f, 0.70f};
  m.trafficTracks = BuildTrackPanel(scene, root, lists, worlds.traffic, setting::Track.name, mode == GameMode::Traffic);
  m.driftTracks = BuildTrackPanel(scene, root, lists, worlds.drift, setting::DriftTrack.name, drift);

  m.garageRow = MenuElement(scene, root, "GarageRow", {0.02f, 0.20f, 0.46f, 0.28f});
  // A settings file that cannot be written was still read; the player is told that
  // what they change now lasts only until they quit.
  // It stands over the garage's view, clear of its buttons, on a backdrop of its own.
  if (!scene.engine().prefs().SaveProblem().empty()) {
    SceneObject& note = MenuPanel(scene, root, "SettingsNotKept", {0.50f, 0.70f, 0.85f, 0.77f}, kBackdrop);
    m.settingsNotKept = &MenuLabel(scene, note, "Text", {0.03f, 0, 0.97f, 1}, "settings_not_kept", menu_type::kSmall);
  }
  m.quit = MenuButton(scene, root, "Quit", {0.02f, 0.04f, 0.20f, 0.18f}, "menu_quit");
  m.start = MenuButton(scene, root, "Start", {0.22f, 0.04f, 0.46f, 0.18f}, "menu_start", kPrimary, 36);
  return m;
}

PauseMenuScreen BuildPauseMenu(Scene& scene, SceneObject& canvas) {
  PauseMenuScreen p;
  SceneObject& root = MenuPanel(scene, canvas, "PauseMenu", {}, kBackdrop, false);
  p.root = root;
  MenuLabel(scene, root, "Title", {0.3f, 0.8f, 0.7f, 0.92f}, "menu_paused", menu_type::kTitle);
  p.coins = MenuElement(scene, root, "Coins", {0.3f, 0.66f, 0.7f, 0.78f});
  p.resume = MenuButton(scene, root, "Resume", {0.3f, 0.47f, 0.7f, 0.61f}, "menu_resume", kPrimary, 34);
  p.restart = MenuButton(scene, root, "Restart", {0.3f, 0.3f, 0.7f, 0.44f}, "menu_restart");
  p.mainMenu = MenuButton(scene, root, "MainMenu", {0.3f, 0.13f, 0.7f, 0.27f}, "menu_main_menu");
  return p;
}

RestartPrompt BuildRestartPrompt(Scene& scene, SceneObject& canvas) {
  RestartPrompt r;
  SceneObject& root = MenuPanel(scene, canvas, "ifRestart", {}, kBackdrop, false);
  r.root = root;
  SceneObject& panel = MenuPanel(scene, root, "Panel", {0.2f, 0.25f, 0.8f, 0.75f}, kPanel);
  MenuLabel(scene, panel, "Question", {0.05f, 0.55f, 0.95f, 0.95f}, "restart_question", 34);
  r.yes = MenuButton(scene, panel, "Yes", {0.08f, 0.1f, 0.46f, 0.42f}, "yes", kPrimary);
  r.no = MenuButton(scene, panel, "No", {0.54f, 0.1f, 0.92f, 0.42f}, "no");
  return r;
}

LoadingScreen BuildLoadingScreen(Scene& scene, SceneObject& canvas) {
  LoadingScreen l;
  // Opaque, and drawn over the other screens: it is the canvas's last child.
  SceneObject& root = MenuPanel(scene, canvas, "loading", {}, {0.02f, 0.02f, 0.03f, 1}, false);
  l.root = root;
  l.text = MenuLabel(scene, root, "LoadingText", {0.2f, 0.4f, 0.8f, 0.6f}, "loading", 40);
  return l;
}

StreetRacingHint BuildStreetRacingHint(Scene& scene, SceneObject& canvas) {
  StreetRacingHint h;
  SceneObject& root = MenuPanel(scene, canvas, "hintForStreetRacing", {0.15f, 0.2f, 0.85f, 0.8f}, kPanel, false);
  h.root = root;
  Text& text = MenuLabel(scene, root, "HintText", {0.06f, 0.35f, 0.94f, 0.94f}, "hint_street_racing", 28);
  text.wrap = true;
  h.close = MenuButton(scene, root, "Close", {0.3f, 0.06f, 0.7f, 0.28f}, "close", kPrimary);
  return h;
}

RunInterface BuildRunInterface(Scene& scene, SceneObject& canvas) {
  RunInterface r;
  r.gameHud = MenuElement(scene, canvas, "gameHud", {}, false);
  SceneObject& top = MenuElement(scene, canvas, "topBar", {0, 0.88f, 1, 1}, false);
  r.topBar = top;
  r.pause = MenuIconButton(scene, top, "Pause", {0.92f, 0.1f, 0.99f, 0.9f}, VectorIcon::Shape::Pause);
  r.gameIcons = MenuElement(scene, canvas, "gameIcons", {0.86f, 0.45f, 1, 0.86f}, false);
  r.bl = MenuElement(scene, canvas, "bl", {0, 0, 0.35f, 0.42f}, false);
  r.br = MenuElement(scene, canvas, "br", {0.65f, 0, 1, 0.42f}, false);
  r.panelRotate = MenuElement(scene, canvas, "panelRotate", {0.3f, 0.3f, 0.7f, 0.7f}, false);
  return r;
}

Menus BuildMenus(Scene& scene, const TrackWorlds& worlds) {
  Menus m;
  SceneObject& canvas = scene.CreateObject("MenuCanvas");
  canvas.AddComponent<RectTransform>();
  Canvas& c = canvas.AddComponent<Canvas>();
  c.sortingOrder = 2;  // above the garage screen
  c.referenceResolution = {1280, 720};  // laid out for 1280 x 720, scaled to fit any screen
  m.canvas = canvas;
  // Hierarchy order is drawing order: the run's groups lowest, the loading screen on top.
  m.run = BuildRunInterface(scene, canvas);
  m.main = BuildMainMenu(scene, canvas, worlds);
  m.hint = BuildStreetRacingHint(scene, canvas);
  m.pause = BuildPauseMenu(scene, canvas);
  m.ifRestart = BuildRestartPrompt(scene, canvas);
  m.loading = BuildLoadingScreen(scene, canvas);
  return m;
}

}  // namespace tv::scene
