// A key of the settings store with the type of its value and what its readers can
// use: the value read when none is stored and the range (a flag's or a choice's set
// of values is the range lo..hi). Read() is the one way a value comes out: a value
// outside the range is brought to the nearer end and a float that is not finite reads
// as `absent`, with one warning naming the key however often it is read; a value of
// another type reads as `absent` with one warning. The store is left as it was.
//
//   inline constexpr Key<int> Camera{"camera", 0, 0, 2};
//   const int view = Read(prefs(), Camera);
#pragma once

#include <cstdint>
#include <limits>

namespace tv {

class SettingsStore;

template <class T>
struct Key {
  const char* name;
  T absent{};
  T lo = std::numeric_limits<T>::lowest();
  T hi = std::numeric_limits<T>::max();
};

int32_t Read(const SettingsStore& store, Key<int> key);
float Read(const SettingsStore& store, Key<float> key);

}  // namespace tv
