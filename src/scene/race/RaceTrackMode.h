// The race-track mode's part of the game scene: the generated track's world (a
// resource the run start copies in), the menu's track task with its top-down
// preview and new-track button, the loading screen with the generation progress,
// the run's labels, medal indicator and mini-map, and the finish panel.
//
//   BuildRaceTrackMode(scene, {menus, startGame, gameStart, launcher, restart, toMenu, modes});
#pragma once

namespace tv {
class Scene;
class StartGame;
class GameStart;
class Restart;
class MainMenu;
class SelectMode;
class RunLauncher;
}  // namespace tv

namespace tv::scene {

struct Menus;

struct RaceTrackModeParts {
  Menus& menus;
  StartGame& startGame;
  GameStart& gameStart;
  RunLauncher& launcher;
  Restart& restart;
  MainMenu& toMenu;
  SelectMode& modes;
};

// The resource name of the generated track's world.
inline constexpr const char* kRaceTrackResource = "RaceTrack/GeneratedTrack";

void BuildRaceTrackMode(Scene& scene, const RaceTrackModeParts& parts);

}  // namespace tv::scene
