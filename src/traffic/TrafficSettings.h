// The two traffic settings of the menu: density ("trafficvolume", cars per lane,
// 1..10 from the slider, 0 for no traffic, default 5) and speed factor ("trafficspeed", 0.5..1.5, default 1), and how
// their sliders show and store them.
#pragma once

#include <algorithm>

#include "platform/base/math/Mathf.h"
#include "run/SettingKeys.h"

namespace tv::TrafficSettings {

inline constexpr const char* kVolumeKey = setting::TrafficAmount.name;
inline constexpr const char* kSpeedKey = setting::TrafficSpeed.name;
inline constexpr const char* kSoundKey = setting::TrafficVolume.name;
inline constexpr int kVolumeDefault = 5;
inline constexpr float kSpeedDefault = 1.0f;
inline constexpr float kSoundDefault = 0.7f;
// Cars per lane the spawner makes at most, whatever the store holds (a damaged or
// hand-edited value would otherwise exhaust memory): the density slider's top.
inline constexpr int kMaxCarsPerLane = 10;
inline constexpr float kSpeedMin = 0.5f, kSpeedMax = 1.5f;

// A factor that is not a number reads as the default.
constexpr float ClampSpeed(float v) {
  if (v != v) return kSpeedDefault;
  return std::clamp(v, kSpeedMin, kSpeedMax);
}
// The density slider (0..1) for a stored count: n / 10, but 0 for a count of 1.
constexpr float VolumeToSlider(int stored) {
  const int n = std::clamp(stored, 1, kMaxCarsPerLane);
  return n > 1 ? static_cast<float>(n) / 10.0f : 0.0f;
}
// The count a density slider value stores: × 10, nearest integer, 1..10.
inline int SliderToVolume(float slider) { return std::clamp(Mathf::RoundToInt(slider * 10.0f), 1, 10); }

}  // namespace tv::TrafficSettings
