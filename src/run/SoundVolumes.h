// The sound volumes the settings screen sets ("enginevolumelevel",
// "trafficvolumelevel", "overtakevolumelevel", "musicvolumelevel"). Each sound reads
// its volume when it starts; a change made during a run, from the pause menu's settings, reaches the
// sounds already playing through a watch each of them checks once a frame.
//
//   VolumeWatch volumeWatch_;          // a member of the sound's component
//   if (volumeWatch_.Changed()) source.volume = prefs().GetFloat(setting::TrafficVolume.name, 1);
//   SoundVolumes::Changed();           // by the settings, after storing a volume
//   source.volume = StoredVolume(prefs(), setting::TrafficVolume.name, 1);
#pragma once

#include <cstdint>
#include <string>

#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

inline constexpr const char* kMusicVolumeKey = setting::MusicVolume.name;
inline constexpr float kMusicVolumeDefault = setting::MusicVolume.absent;
// The stored music volume, 0..1; absent or not a number reads as the default, a value
// out of range as the nearer end, with one warning.
float MusicVolume(const SettingsStore& prefs);
// A stored volume as its sound uses it: 0 to 1, a value outside brought to the nearer
// end and a NaN read as `absent`, with one warning.
inline float StoredVolume(const SettingsStore& store, const std::string& key, float absent) {
  return GetFloatInRange(store, key, absent, 0, 1);
}

class SoundVolumes {
 public:
  static void Changed() { ++changes_; }
  static uint64_t Changes() { return changes_; }

 private:
  static inline uint64_t changes_ = 0;
};

class VolumeWatch {
 public:
  // True once after any number of changes since it was made or last asked.
  bool Changed() {
    if (seen_ == SoundVolumes::Changes()) return false;
    seen_ = SoundVolumes::Changes();
    return true;
  }

 private:
  uint64_t seen_ = SoundVolumes::Changes();
};

}  // namespace tv
