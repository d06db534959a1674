/*
 * Settings are read through three getters that share one pattern: a value within the inclusive
 * range returns at once, and one outside it is replaced and passed to Warn. Warn consults a
 * mutex-guarded set of key and bit pattern, so a repeated bad read stays silent until the
 * registered reset empties the set.
 */
#include "platform/prefs/StoredRange.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {

namespace {

template <class T>
std::string Text(T v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The values already warned about, by key and bits: each is told once per process.
std::mutex seenMutex;
std::set<std::pair<std::string, uint32_t>> seen;

// True the first time this key is seen with this value.
bool FirstTime(const std::string& key, uint32_t bits) {
  std::lock_guard lock(seenMutex);
  return seen.emplace(key, bits).second;
}

template <class T>
void Warn(const std::string& key, T stored, T used, T lo, T hi) {
  if (!FirstTime(key, std::bit_cast<uint32_t>(stored))) return;
  Log::Warning("settings: stored \"" + key + "\" = " + Text(stored) + " is outside " + Text(lo) + ".." + Text(hi) +
                   "; using " + Text(used),
               "settings");
}

}  // namespace

// A fresh start (a test's) warns again.
TV_REGISTER_STATICS(StoredRange, [] {
  std::lock_guard lock(seenMutex);
  seen.clear();
});

float GetFloatInRange(const SettingsStore& store, const std::string& key, float defaultValue, float lo, float hi) {
  const float stored = store.GetFloat(key, defaultValue);
  // NaN fails both comparisons, so it falls through to the isfinite test below. With 0..1, a
  // stored 3 gives 1, while infinity gives defaultValue, which is returned without clamping.
  if (stored >= lo && stored <= hi) return stored;
  const float used = std::isfinite(stored) ? std::clamp(stored, lo, hi) : defaultValue;
  Warn(key, stored, used, lo, hi);
  return used;
}

int32_t GetIntInRange(const SettingsStore& store, const std::string& key, int32_t defaultValue, int32_t lo,
                      int32_t hi) {
  const int32_t stored = store.GetInt(key, defaultValue);
  if (stored >= lo && stored <= hi) return stored;
  const int32_t used = std::clamp(stored, lo, hi);
  Warn(key, stored, used, lo, hi);
  return used;
}

int32_t GetChoiceInRange(const SettingsStore& store, const std::string& key, int32_t defaultValue, int32_t lo,
                         int32_t hi, int32_t outside) {
  const int32_t stored = store.GetInt(key, defaultValue);
  if (stored >= lo && stored <= hi) return stored;
  Warn(key, stored, outside, lo, hi);
  return outside;
}

}  // namespace tv
