/*
 * Carries a slider value to the settings store and to the spawners, where it waits until a
 * spawner's Start. Starting a slider also writes back the range-checked value, so an out-of-range
 * entry in the store is replaced.
 */
#include "traffic/TrafficSliders.h"

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "roads/tracks.h"
#include "traffic/CreateTraffic.h"
#include "traffic/TrafficSettings.h"

namespace tv {

namespace {
// Tracks without an object or a spawner are skipped, and without a track list nothing is called;
// the setting is stored all the same.
template <class Fn>
void ForEachSpawner(const Ref<SceneObject>& trackSelector, Fn fn) {
  const tracks* list = trackSelector ? trackSelector->GetComponent<tracks>() : nullptr;
  if (!list) return;
  for (const Tracks& t : list->track)
    if (t.trafficGO)
      if (CreateTraffic* spawner = t.trafficGO->GetComponent<CreateTraffic>()) fn(*spawner);
}
}  // namespace

void TrafficSpeedCustomize::Start() {
  value = GetFloatInRange(prefs(), TrafficSettings::kSpeedKey, TrafficSettings::kSpeedDefault, TrafficSettings::kSpeedMin,
                          TrafficSettings::kSpeedMax);
  TrafficSpeedChange();
}

void TrafficSpeedCustomize::TrafficSpeedChange() {
  const float v = TrafficSettings::ClampSpeed(value);
  trafficVolume = v;
  prefs().SetFloat(TrafficSettings::kSpeedKey, v);
  ForEachSpawner(trackSelector, [v](CreateTraffic& c) { c.speedModificator = v; });
}

void TrafficVolumeCustomize::Start() {
  // The spawner takes 0 (no traffic) too: a stored 0 is kept, though the slider's
  // own positions store 1 to 10.
  const int n =
      GetIntInRange(prefs(), TrafficSettings::kVolumeKey, TrafficSettings::kVolumeDefault, 0, TrafficSettings::kMaxCarsPerLane);
  value = TrafficSettings::VolumeToSlider(n);
  // Applies n, not the slider position: 0 and 1 both show as 0, and converting that back would
  // turn a stored 0 into 1.
  Apply(n);
}

// A slider at 0.34 gives 3.4 and stores 3.
void TrafficVolumeCustomize::TrafficVolumeChange() { Apply(TrafficSettings::SliderToVolume(value)); }

void TrafficVolumeCustomize::Apply(int n) {
  trafficVolume = n;
  prefs().SetInt(TrafficSettings::kVolumeKey, n);
  ForEachSpawner(trackSelector, [n](CreateTraffic& c) { c.trafficNumber = n; });
}

}  // namespace tv
