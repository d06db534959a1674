/*
 * Hands this world's two fog colours to the shared game clock whenever the component is enabled,
 * so the world enabled last decides them.
 */
#include "environment/TrackAtmosphere.h"

#include "environment/GameTime.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"

namespace tv {

void TrackAtmosphere::OnEnable() {
  GameTime* clock = GameTime::obj.get();
  if (!clock) {
    Log::Warning("TrackAtmosphere: no game clock; the fog keeps its colours", gameObject().name());
    return;
  }
  clock->fogColorDay = fogDay;
  clock->fogColorNight = fogNight;
}

}  // namespace tv
