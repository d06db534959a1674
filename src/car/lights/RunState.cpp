#include "car/lights/RunState.h"

#include "flow/GameStart.h"
#include "platform/core/SceneObject.h"

namespace tv {

bool LightsRunStarted() { return GameStart::obj && GameStart::obj->gameStarted; }

bool LightsRunStartedAndActive() { return LightsRunStarted() && GameStart::obj->gameObject().activeInHierarchy(); }

}  // namespace tv
