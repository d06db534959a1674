// The driving-aid buttons ("abs", "esp", "tcs": 0 on, 1 off) and their panel, which
// shows one state object per aid: the object at the stored value's index.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class HelpersSettings : public Component {
 public:
  std::string prefName;  // scene: "abs", "esp" or "tcs"
  int value = 0;         // scene: 0 writes on, 1 off

  void OnClick();
};

class HelpersMenu : public Component {
 public:
  std::vector<Ref<SceneObject>> abs, esp, tcs;  // scene: [0] shows "on", [1] "off"
  bool repeat = false;

  void OnEnable() override { Refresh(); }
  void Update() override;
  void Refresh();
};

}  // namespace tv
