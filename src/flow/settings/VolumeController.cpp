#include "flow/settings/VolumeController.h"

#include "platform/audio/AudioListener.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/ui/Slider.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"

namespace tv {

const char* VolumeKey(VolumeType type) {
  switch (type) {
    case VolumeType::global: return setting::MasterVolume.name;
    case VolumeType::engine: return setting::EngineVolume.name;
    case VolumeType::traffic: return setting::TrafficVolume.name;
    case VolumeType::overtake: return setting::OvertakeVolume.name;
    case VolumeType::music: return kMusicVolumeKey;
  }
  return setting::MasterVolume.name;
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
  // Stored before Changed() runs, so anything that rereads the key from there finds the new value.
  prefs().SetFloat(VolumeKey(volumeType), v);
  if (volumeType == VolumeType::global)
    AudioListener::SetVolume(engine(), v);
  else
    SoundVolumes::Changed();  // the sounds of a paused run follow at once
}

void SensitivityController::OnEnable() {
  if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(GetFloatInRange(prefs(), setting::Sensitivity.name, kDefault, 0, 1));
}

void SensitivityController::ChangeSensitivity() {
  if (sensitivitySlider) prefs().SetFloat(setting::Sensitivity.name, sensitivitySlider->value());
}

}  // namespace tv
