/*
 * Takes the range and the 0.6 default from the key's entry.
 */
#include "run/SoundVolumes.h"

namespace tv {

float MusicVolume(const SettingsStore& prefs) { return Read(prefs, setting::MusicVolume); }

}  // namespace tv
