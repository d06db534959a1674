// GameStart's Awake here keeps its vtable, and with it the statics' registration,
// in this file: the linker keeps it whenever the class is used.
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

void GameStart::Awake() { obj = this; }

TV_REGISTER_STATICS(GameController, [] {
  GameController::obj = {};
  GameController::restartStatus = 0;
  GameController::timeStep = 0;
});
TV_REGISTER_STATICS(GameStart, [] {
  GameStart::obj = {};
  GameStart::mode = 0;
  GameStart::graphics = 0;
});

}  // namespace tv
