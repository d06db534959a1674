#include "garage/carselector.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

TV_REGISTER_STATICS(carselector, [] { carselector::obj = {}; });

}  // namespace tv
