/*
 * Holds one process-wide switch, which a statics reset turns off again.
 */
#include "run/DevMode.h"

#include "platform/base/StaticsRegistry.h"

namespace tv {

bool DevMode::On() { return on_; }
void DevMode::Set(bool on) { on_ = on; }

TV_REGISTER_STATICS(DevMode, [] { DevMode::Set(false); });

}  // namespace tv
