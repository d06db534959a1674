// The boot component's shared values. Other subsystems read them; the boot and
// run-start behaviour itself fills them in.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class GameStart;

class GameController : public Component {
 public:
  void Awake() override;

  Ref<GameStart> gameStart;  // the scene's run starter (field `GameStart` of the scene)
  int veryFirstLaunch = 0;   // "veryfirstlaunch" as read at wake

  static inline Ref<GameController> obj;
  static inline int restartStatus = 0;  // 1 while a restart is pending across the scene reload
  static inline float timeStep = 0;     // s, fixed physics step of the graphics level; 0 until a run start set it
};

}  // namespace tv
