#include "garage/carselector.h"
#include "platform/core/StaticsRegistry.h"

namespace tv {

void carselector::Awake() { obj = this; }

TV_REGISTER_STATICS(carselector, [] { carselector::obj = {}; });

}  // namespace tv
