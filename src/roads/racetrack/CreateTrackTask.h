// The track task of the race-track mode: makes a new closed track or restores the
// stored one when enabled, works out its time task and prize, shows them with the
// top-down preview, and during the run counts down from 1.5 × the task, shows the
// medal still to be had, the lap's progress and the clock, and turns the preview
// camera into the mini-map that follows the car.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/splines/SplinePoint.h"

namespace tv {

class Camera;
class SceneObject;
class Text;

class CreateTrackTask : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // The menu's new-track button.
  void ChangeTrack();
  void CreateTrack();
  void MakeTrackRandom();
  // The marker takes the selected car's paint, a little darker.
  void PaintMarker();

  static inline std::vector<SplinePoint> splinePointsStatic;  // the current track
  static inline float lengthStatic = 0;                        // m
  static inline int weatherStatic = 0;                         // 1 rain, 0 dry
  static inline Ref<CreateTrackTask> obj;

  Ref<Camera> camera;            // top-down preview, later the mini-map
  Ref<SceneObject> miniCameraUI; // the mini-map frame
  Ref<SceneObject> player;       // the car marker (with a renderer)
  int scaleMultiplayer = 1;      // 2..5 once a track is made
  int pointsCountBySide = 0;
  int distanceBetweenPoints = 100;  // m, > 0
  float time = 0;                // s, the time task (gold)
  float difficulty = 0;          // 0.3..1, drawn for every new track
  float turning = 0;             // degrees, the track's summed turning angles
  float scaleForCamera = 0;      // m, preview distance
  Ref<Text> menuTimeTaskLableGold, menuTimeTaskLableSilver, menuTimeTaskLableBronze;
  Ref<Text> menuTaskPrizeLableGold, menuTaskPrizeLableSilver, menuTaskPrizeLableBronze;
  Ref<Text> trackLengthText;
  float trackTimer = 0;          // s, the countdown, 1.5 × time when made
  Ref<SceneObject> timeGold, timeSilver, timeBronze;
  Ref<SceneObject> finishPanel;
  Ref<Text> earnedPointsLable;
  Ref<SceneObject> nextTrackFinishPanel, restartTrackFinishPanel;
  Ref<SceneObject> goldCupFinishPanel, silverCupFinishPanel, bronzeCupFinishPanel, nullCupFinishPanel;
  bool onceOnGameStart = false;  // the mini-map frame is on
  // The run start's gameHud, gameIcons, topBar, bl and br: the finish hides them.
  std::vector<Ref<SceneObject>> runInterface;

 private:
  float SelectedCarPower() const;
  void ShowTask();
};

}  // namespace tv
