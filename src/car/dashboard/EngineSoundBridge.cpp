/*
 * Start settles which engine sound the car uses: it either switches this object off or gathers the
 * synthesiser voices, enables the chosen one and mutes the vehicle package's sound. Update then
 * picks the voice to play in each frame and copies the drivetrain's state into it. An empty
 * drivetrain means Start did not complete the setup, and Update does nothing.
 */
#include "car/dashboard/EngineSoundBridge.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SoundController.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"

namespace tv {

EngineSoundVoice* EngineSoundBridge::Chosen() const {
  // The sign is tested before the cast, because a negative index would turn into a huge size_t.
  // The result may also be null for a valid index whose reference is empty, so callers check it.
  if (currentActivePrefabId < 0 || static_cast<size_t>(currentActivePrefabId) >= soundVoices.size()) return nullptr;
  return soundVoices[static_cast<size_t>(currentActivePrefabId)].get();
}

void EngineSoundBridge::Start() {
  if (Read(prefs(), setting::EngineSoundType) == 1) {
    gameObject().SetActive(false);  // the package's own engine sound plays
    return;
  }
  soundVoices.clear();
  for (EngineSoundVoice* v : gameObject().GetComponentsInChildren<EngineSoundVoice>(true)) soundVoices.emplace_back(v);
  drivetrain = GetComponentInParent<vehicle::Drivetrain>();
  car = drivetrain ? &drivetrain->gameObject() : nullptr;
  if (!drivetrain) {
    Log::Warning("engine sound: no drivetrain above the bridge, the synthesiser stays silent", name());
    // Nothing would feed the voices without a drivetrain, so they are all switched off.
    for (auto& v : soundVoices) if (v) v->enabled(false);
    return;
  }
  for (auto& v : soundVoices) {
    if (!v) continue;
    v->maxRPM = drivetrain->maxRPM;
    v->maxSpeed = maxSpeed;
    // All voices go off first, so that at most the chosen one is on after Start.
    v->enabled(false);
  }
  // Set before the chosen voice is enabled, so it starts at the stored volume.
  ApplyVolume();
  if (EngineSoundVoice* v = Chosen())
    v->enabled(true);
  else
    Log::Warning("engine sound: currentActivePrefabId " + std::to_string(currentActivePrefabId) +
                     " is not one of the " + std::to_string(soundVoices.size()) + " voices",
                 name());
  // The package's engine and wind volumes go to zero, or they would sound on top of the
  // synthesiser. car is set here, since the missing drivetrain returned earlier.
  if (auto* sound = car->GetComponent<vehicle::SoundController>()) {
    sound->engineThrottleVolume = 0;
    sound->engineThrottleDoubleVolume = 0;
    sound->engineNoThrottleVolume = 0;
    sound->engineNoThrottleDoubleVolume = 0;
    sound->windVolume = 0;
  }
}

// Disabled voices in the list are updated too, so one enabled later already has the current
// volume.
void EngineSoundBridge::ApplyVolume() {
  const float volume = Read(prefs(), setting::EngineVolume);
  for (auto& v : soundVoices) {
    if (!v) continue;
    v->masterVolume = volume;
    v->windNoiseVolume = volume;
  }
}

void EngineSoundBridge::Update() {
  if (!drivetrain) return;
  if (volumeWatch_.Changed()) ApplyVolume();
  EngineSoundVoice* voice = nullptr;
  if (forcedCurrentPrefab) {
    voice = forcedCurrentPrefab.get();
    voice->enabled(true);
    // The chosen voice is silenced while another is forced, so the two do not play together. If
    // both are the same voice it stays on.
    if (EngineSoundVoice* chosen = Chosen(); chosen && chosen != voice) chosen->enabled(false);
  } else {
    voice = Chosen();
  }
  if (!voice || !voice->enabled()) return;
  // Slowed game time (slow motion) slows the engine's sound with it; a pause leaves it.
  const float scale = time().timeScale;
  // At a time scale of 0.5, 4000 rpm is passed on as 2000. A scale of 0, or of 1 and above, leaves
  // the revolutions unchanged.
  voice->rpm = drivetrain->rpm * (scale > 0 && scale < 1 ? scale : 1.0f);
  voice->shifting = drivetrain->changingGear;
  voice->carSpeed = voice->reversing ? -drivetrain->currentspeed : drivetrain->currentspeed;
  voice->engineLoad = drivetrain->throttle;
  voice->reversing = drivetrain->gear < drivetrain->neutral;  // every reverse gear, not only index 0
}

}  // namespace tv
