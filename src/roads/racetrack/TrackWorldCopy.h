// The generated race track's world, copied from its resource when the run start
// switches this object on (createtesttrack), and the loading screen's progress
// (TestTrackCreateProgress).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Text;

class createtesttrack : public Component {
 public:
  void OnEnable() override;
  std::string trackGeneratorResourceName;
  Ref<SceneObject> copy;  // the world made from the resource
};

class TestTrackCreateProgress : public Component {
 public:
  void Update() override;
  Ref<Text> progressUILable;
  std::vector<Ref<SceneObject>> disableAfterLoadingComplete;
  bool once = false;
};

}  // namespace tv
