#include "car/PlayerCarReferences.h"
#include "garage/carselector.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

TV_REGISTER_STATICS(carselector, [] { carselector::obj = {}; });
// The car references have no source file of their own: their static is reset here.
TV_REGISTER_STATICS(PlayerCarReferences, [] { PlayerCarReferences::obj = {}; });

}  // namespace tv
