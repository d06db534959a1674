// The run starter's shared values: the game mode of the run, whether it has started.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class GameStart : public Component {
 public:
  void Awake() override;

  Ref<SceneObject> car;       // the player's car of this run
  bool startGame = false;     // start requested
  bool gameStarted = false;   // the run has started
  bool needStartGame = false; // start pending, taken on the next frame
  bool once = false;          // track-ready step done

  static inline Ref<GameStart> obj;
  static inline int mode = 0;      // game mode of this run: 0 traffic, 1 race track, 2 drift
  static inline int graphics = 0;  // graphics level in force
};

}  // namespace tv
