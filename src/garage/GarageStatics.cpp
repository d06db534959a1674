/*
 * Registers a function that empties the garage's shared reference, carselector::obj.
 */
#include "garage/carselector.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {

TV_REGISTER_STATICS(carselector, [] { carselector::obj = {}; });

}  // namespace tv
