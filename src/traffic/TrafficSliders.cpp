/*
 * Loads each stored setting into its slider, then runs the change handler itself, so start-up also
 * writes the value back in range and hands it to the spawners. The handlers share ForEachSpawner,
 * which finds the spawners through the track list.
 */
#include "traffic/TrafficSliders.h"

#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "roads/tracks.h"
#include "traffic/CreateTraffic.h"
#include "traffic/TrafficSettings.h"

namespace tv {

namespace {
// A missing selector, list, traffic object or spawner is skipped, so the setting is still stored
// when no track can take it.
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
  value = TrafficSettings::VolumeToSlider(
      GetIntInRange(prefs(), TrafficSettings::kVolumeKey, TrafficSettings::kVolumeDefault, 1, TrafficSettings::kMaxCarsPerLane));
  TrafficVolumeChange();
}

void TrafficVolumeCustomize::TrafficVolumeChange() {
  // Slider 0.7 gives 7; slider 0 gives 0, raised to 1, which matches the 0 shown for a stored 1.
  const int n = TrafficSettings::SliderToVolume(value);
  trafficVolume = n;
  prefs().SetInt(TrafficSettings::kVolumeKey, n);
  ForEachSpawner(trackSelector, [n](CreateTraffic& c) { c.trafficNumber = n; });
}

}  // namespace tv
