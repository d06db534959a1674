// The menu screens of the game's scene, on one canvas: the main menu with the mode
// buttons and the two track lists, the pause menu, the restart prompt, the loading
// screen, the street-racing hint and the run's empty interface groups that the HUD
// fills. Builders return the objects and buttons; the scene binds the buttons'
// onClick to the flow components (the track arrows are bound here, to their list).
//
//   Menus menus = BuildMenus(scene, worlds);
//   menus.main.start->onClick.AddListener([...] { ... });
//   gameStart.loading = menus.loading.root;
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "scene/menus/MenuWidgets.h"
#include "scene/tracks/TrackWorlds.h"

namespace tv {
class tracks;
}

namespace tv::scene {

// A track list with its arrows and one preview (colour bands and name) per entry;
// the list switches the previews through its entries' active / deactive lists.
struct TrackPanel {
  Ref<SceneObject> root;  // carries the list (the run start's trackSelector for traffic)
  Ref<tracks> list;
  Ref<Button> prev, next;
  std::vector<Ref<SceneObject>> previews;  // by entry
};
// `prefsKey` is "track" or "driftTrack". The list wakes (reads the stored index) when
// `active` or when the panel is switched on later.
TrackPanel BuildTrackPanel(Scene& scene, SceneObject& parent, Box box, const std::vector<TrackWorld>& worlds,
                           const std::string& prefsKey, bool active);

struct MainMenuScreen {
  Ref<SceneObject> root;
  Ref<Button> trafficMode, driftMode;
  Ref<Button> raceTrackMode;   // between the other two; the race-track part binds it
  TrackPanel trafficTracks;    // shown unless the stored mode is drift
  TrackPanel driftTracks;
  Ref<Button> start, quit;
  Ref<SceneObject> garageRow;  // empty; the garage's buttons go here
  Ref<Text> settingsNotKept;   // only when the settings cannot be saved
};
MainMenuScreen BuildMainMenu(Scene& scene, SceneObject& canvas, const TrackWorlds& worlds);

struct PauseMenuScreen {
  Ref<SceneObject> root;  // built hidden
  Ref<Button> resume, restart, mainMenu;
  Ref<SceneObject> coins;  // empty; the coin display goes here
};
PauseMenuScreen BuildPauseMenu(Scene& scene, SceneObject& canvas);

struct RestartPrompt {
  Ref<SceneObject> root;  // ifRestart, built hidden
  Ref<Button> yes, no;
};
RestartPrompt BuildRestartPrompt(Scene& scene, SceneObject& canvas);

struct LoadingScreen {
  Ref<SceneObject> root;  // loading, built hidden, covers the whole screen
  Ref<Text> text;
};
LoadingScreen BuildLoadingScreen(Scene& scene, SceneObject& canvas);

struct StreetRacingHint {
  Ref<SceneObject> root;  // hintForStreetRacing, built hidden
  Ref<Button> close;
};
StreetRacingHint BuildStreetRacingHint(Scene& scene, SceneObject& canvas);

// The driving interface's groups, every one built hidden (the run start opens them).
struct RunInterface {
  Ref<SceneObject> gameHud, topBar, gameIcons, bl, br, panelRotate;
  Ref<Button> pause;  // on the top bar
};
RunInterface BuildRunInterface(Scene& scene, SceneObject& canvas);

struct Menus {
  Ref<SceneObject> canvas;
  MainMenuScreen main;
  PauseMenuScreen pause;
  RestartPrompt ifRestart;
  LoadingScreen loading;
  StreetRacingHint hint;
  RunInterface run;
};
// One canvas above the garage screen's with every screen; only the main menu is on.
Menus BuildMenus(Scene& scene, const TrackWorlds& worlds);

}  // namespace tv::scene
