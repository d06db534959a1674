// The game-over panel's figures: the run's distance in metres, its passes, the
// coins it paid and the best distance, which it raises and stores when this run
// beat it. Filled each time the panel opens (after the run's points are converted).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/SettingKeys.h"

namespace tv {

class SceneObject;
class Text;
class selectedgamecar;

class RunResults : public Component {
 public:
  static constexpr const char* kBestKey = setting::BestDistance.name;  // m, a whole number

  Ref<selectedgamecar> run;  // the run controller; selectedgamecar::obj when empty
  Ref<Text> distanceText, passesText, coinsText, bestText;  // scene: the figures
  Ref<SceneObject> newBest;  // scene: shown when this run set the best distance
  int distance = 0, best = 0;  // m, as last shown

  void OnEnable() override;
};

}  // namespace tv
