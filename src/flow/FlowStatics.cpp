#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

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
