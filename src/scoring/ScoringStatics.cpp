/*
 * Publishes the waking run controller through `obj` and registers a reset that empties it.
 */
#include "platform/core/StaticsRegistry.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void selectedgamecar::Awake() { obj = this; }

TV_REGISTER_STATICS(selectedgamecar, [] { selectedgamecar::obj = {}; });

}  // namespace tv
