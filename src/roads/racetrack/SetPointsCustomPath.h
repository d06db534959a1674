// The path component of the generated track world: hands the current track to the
// level generator's custom path in one segment per 20 m, sets the weather, starts the
// generation and fills the loading screen's labels. With the developer keys on, R
// shapes its own default square and builds that instead.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/splines/SplinePoint.h"

namespace tv {

class AudioSource;
class CustomPathGenerator;
class LevelGenerator;
class Text;

class SetPointsCustomPath : public Component {
 public:
  void Start() override;
  void Update() override;
  void SetStaticPoints();

  Ref<SceneObject> TrackMiniMap;  // the run start's mini-map object, switched on here
  Ref<CustomPathGenerator> customPathGenerator;
  Ref<LevelGenerator> levelGenerator;  // null: the scene's single generator
  int scaleMultiplayer = 1;
  int pointsCountBySide = 0;
  int distanceBetweenPoints = 100;  // m
  std::vector<SplinePoint> splinePoints;  // its own default square
  Ref<Text> menuLoadingTimeTaskLableGold, menuLoadingTimeTaskLableSilver, menuLoadingTimeTaskLableBronze;
  Ref<Text> menuLoadingTaskPrizeLableGold, menuLoadingTaskPrizeLableSilver, menuLoadingTaskPrizeLableBronze;
  Ref<Text> menuLoadingTrackTime, menuLoadingTrackLength, menuLoadingTrackWeather;
  Ref<SceneObject> rainParticle;
  Ref<AudioSource> rainAudioSource, dryAudioSource;
  std::string oclockstring;
  float oclock = 0, oclockhours = 0, oclockminutes = 0;


 private:
  LevelGenerator* Generator() const;
};

}  // namespace tv
