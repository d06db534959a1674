/*
 * Answers from RunLinks; the short-circuit keeps RunStarter::current unread until the run has
 * started.
 */
#include "car/lights/RunState.h"

#include "run/RunLinks.h"
#include "platform/core/SceneObject.h"

namespace tv {

bool LightsRunStarted() { return RunLinks::Started(); }

bool LightsRunStartedAndActive() { return LightsRunStarted() && RunStarter::current->gameObject().activeInHierarchy(); }

}  // namespace tv
