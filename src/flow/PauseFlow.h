// Pause, resume, restart, the two ways back to the main menu, and the keyboard
// navigation of the menus. Every way out of a run converts its points first
// (except the results panel's, whose game over already did).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class EventSystem;

class Pause : public Component {
 public:
  void PauseGame();
  Ref<SceneObject> bl, br, panelRotate, gameHud, topBar, gameIcons, pause;
  std::vector<Ref<SceneObject>> odometer;  // coin displays of the pause menu
  // Scene: while it shows the run is over, and the top bar's pause button does nothing
  // (a resume would bring the driving controls back over it).
  Ref<SceneObject> gameOverPanel;
};

class Resume : public Component {
 public:
  void ResumeGame();
  Ref<SceneObject> bl, br, panelRotate, gameHud, topBar, gameIcons, pauseMenu;
  std::vector<Ref<SceneObject>> odometer;
};

class Restart : public Component {
 public:
  void RestartGame();
  Ref<SceneObject> loading;
};

class MainMenu : public Component {
 public:
  void GoToMainMenu();
  Ref<SceneObject> loading;
};

// From a results panel: the game over has converted the points already.
class GoToMainMenu : public Component {
 public:
  void GoToMain();
  Ref<SceneObject> loadingPanel, recordPanel;
};

// Tab moves the selection to the element below (a text field starts editing).
class InputNavigator : public Component {
 public:
  void Start() override;
  void Update() override;
  Ref<EventSystem> system;
};

// Adds the run's points to the coin balance (when the converter exists).
void ConvertRunPoints(const Component& who);

}  // namespace tv
