/*
 * Both overloads unpack a key's name, absent value and bounds into the range check for its type.
 */
#include "run/StoredKey.h"

#include "platform/prefs/StoredRange.h"

namespace tv {

int32_t Read(const SettingsStore& store, Key<int> key) { return GetIntInRange(store, key.name, key.absent, key.lo, key.hi); }

float Read(const SettingsStore& store, Key<float> key) {
  return GetFloatInRange(store, key.name, key.absent, key.lo, key.hi);
}

}  // namespace tv
