// Defining Awake here keeps the classes' vtables, and with them the statics'
// registration, in this file: the linker keeps it whenever the classes are used.
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

void GameController::Awake() { obj = this; }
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
