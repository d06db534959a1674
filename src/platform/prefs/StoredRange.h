// Reading a stored value that its reader can only use within a range. The store
// keeps whatever was written (an old build, a hand edit, the prefs tool); the reader
// clamps it, and a float that is not finite reads as the default. Each bad value of
// a key is logged once per process, however often it is read; the stored value is
// left alone.
//
//   const float s = GetFloatInRange(prefs(), "Sensitivity", 0.25f, 0, 1);
#pragma once

#include <cstdint>
#include <string>

#include "platform/prefs/SettingsStore.h"

namespace tv {

float GetFloatInRange(const SettingsStore& store, const std::string& key, float defaultValue, float lo, float hi);
int32_t GetIntInRange(const SettingsStore& store, const std::string& key, int32_t defaultValue, int32_t lo, int32_t hi);
// A choice (a mode, an index into a list, a flag a purchase sets): a value outside
// lo..hi names none of them, so it reads as `outside` rather than the nearer end, which
// could be a choice the player never made. Warned once per key and value, as above.
int32_t GetChoiceInRange(const SettingsStore& store, const std::string& key, int32_t defaultValue, int32_t lo,
                         int32_t hi, int32_t outside);

}  // namespace tv
