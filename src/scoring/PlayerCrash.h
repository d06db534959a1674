// The lives counter of a run: each scrape of the car's body costs a life, with the
// blink animation as the grace time before the next one can; with none left the
// game-over panel replaces the driving controls and the world slows to a stop. A
// rewarded repair gives two lives back. With free ride unlocked lives are not used.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class StateAnimator;
class selectedgamecar;

class PlayerCrash : public Component {
 public:
  static constexpr float kScrapeLimit = 0.3f;  // scrape activity above which a life is lost
  static constexpr int kRepairLives = 2;

  void OnEnable() override;
  void Update() override;

  Ref<SceneObject> lifesLabel, lifesIcon;  // scene: the lives text and icon
  bool freeride = false;                   // free ride is unlocked: lives are not used
  Ref<selectedgamecar> selectedGameCar;    // scene: the run controller
  int lifes = 3;                           // scene: lives left, 0..
  Ref<StateAnimator> blinkingAnimator;     // scene: plays "blink" after a lost life
  Ref<SceneObject> gameOverPanel, gameIcons, BL, BR, panelRotate;  // scene
  bool gameOverShown = false;

  static inline bool repairCar = false;    // a rewarded repair is due

 private:
  void GameOver();
  void ShowLifes();
  selectedgamecar* Run() const;
};

}  // namespace tv
