#include "flow/settings/VolumeController.h"

#include "platform/audio/AudioListener.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/ui/Slider.h"
#include "run/SoundVolumes.h"

namespace tv {

const char* VolumeKey(VolumeType type) {
  switch (type) {
    case VolumeType::global: return "volumelevel";
    case VolumeType::engine: return "enginevolumelevel";
    case VolumeType::traffic: return "trafficvolumelevel";
    case VolumeType::overtake: return "overtakevolumelevel";
    case VolumeType::music: return kMusicVolumeKey;
  }
  return "volumelevel";
}

// Showing the stored value is not a change: nothing is written back. The music's key
// came after the first launch of many players, so it shows what the music plays at.
void VolumeController::OnEnable() {
  if (!volumeSlider) return;
  volumeSlider->SetValueWithoutNotify(volumeType == VolumeType::music ? MusicVolume(prefs())
                                                                      : StoredVolume(prefs(), VolumeKey(volumeType), 0));
}

void VolumeController::ChangeVolume() {
  if (!volumeSlider) return;
  const float v = volumeSlider->value();
  prefs().SetFloat(VolumeKey(volumeType), v);
  if (volumeType == VolumeType::global)
    AudioListener::SetVolume(engine(), v);
  else
    SoundVolumes::Changed();  // the sounds of a paused run follow at once
}

void SensitivityController::OnEnable() {
  if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(GetFloatInRange(prefs(), "Sensitivity", kDefault, 0, 1));
}

void SensitivityController::ChangeSensitivity() {
  if (sensitivitySlider) prefs().SetFloat("Sensitivity", sensitivitySlider->value());
}

}  // namespace tv
