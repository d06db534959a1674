/*
 * Compares the level now shown, rebuilt from three flags, with the one LodFor picks for the
 * current distance, and touches objects, sound and flags only when they differ. The distance comes
 * from the slot, and the volume is read again whenever volumeWatch_ reports a change.
 */
#include "traffic/TrafficLods.h"

#include "damage/VehicleDamageMain.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Light.h"
#include "roads/ModulesLods.h"
#include "run/SoundVolumes.h"
#include "traffic/TrafficSettings.h"

namespace tv {

void TrafficLods::ApplyVolume() {
  if (auto* audio = GetComponent<AudioSource>())
    audio->volume = StoredVolume(prefs(), TrafficSettings::kSoundKey, TrafficSettings::kSoundDefault);
}

void TrafficLods::Start() {
  ApplyVolume();
  // Stays hidden until a crash shows it.
  if (damageLodGameObject) damageLodGameObject->SetActive(false);
  if (auto* damage = GetComponent<VehicleDamageMain>())
    for (LensFlare* flare : gameObject().GetComponentsInChildren<LensFlare>(true))
      damage->disabledParts.push_back(Ref<SceneObject>(flare->gameObject()));
}

void TrafficLods::Update() {
  if (volumeWatch_.Changed()) ApplyVolume();
  // All flags are false before the first switch, which reads as None.
  const LodLevel shown = lod0showed ? LodLevel::Lod0
                         : lod1showed ? LodLevel::Lod1
                         : lod2showed ? LodLevel::Lod2
                                      : LodLevel::None;
  const LodLevel next = LodFor(distance, lod1distance, lod2distance, shown);
  if (next == shown) return;
  if (auto* audio = GetComponent<AudioSource>()) audio->enabled(next != LodLevel::Lod2);
  ShowLod(next, lod0.get(), lod1.get(), lod2.get());
  // The flags must follow what ShowLod was told, because the next frame reads them back as the
  // current level.
  lod0showed = next == LodLevel::Lod0;
  lod1showed = next == LodLevel::Lod1;
  lod2showed = next == LodLevel::Lod2;
}

}  // namespace tv
