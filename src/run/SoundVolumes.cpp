#include "run/SoundVolumes.h"

#include <cmath>

#include "platform/prefs/SettingsStore.h"

namespace tv {

float MusicVolume(const SettingsStore& prefs) {
  const float v = prefs.GetFloat(kMusicVolumeKey, kMusicVolumeDefault);
  return std::isfinite(v) && v >= 0 && v <= 1 ? v : kMusicVolumeDefault;
}

}  // namespace tv
