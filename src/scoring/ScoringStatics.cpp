#include "platform/core/StaticsRegistry.h"
#include "scoring/selectedgamecar.h"

namespace tv {

TV_REGISTER_STATICS(selectedgamecar, [] { selectedgamecar::obj = {}; });

}  // namespace tv
