// A car's settings from TOML. A wrong type or an out-of-range value keeps the default
// with a warning; a car's whole file must also name every key the shipped cars do
// (the tyre, steering, aids and assist sections and a few fine figures may be left
// out). Each problem is said once per process.
//
//   name = "Compact"
//   [body]    mass = 1300  drag_area = 0.7
//   [motor]   max_power = 75  max_torque = 150  max_rpm = 6500
//   [gearbox] ratios = [-3.4, 0, 3.6, 2.1, 1.4, 1.0, 0.8]  neutral = 1  final_drive = 3.9
//   [drive]   layout = "rear"           # "rear", "front" or "all"
//   [front]   steered = true  brake_torque = 2000  spring = 30000  ...
//   [rear]    handbrake_torque = 1800
//   [tyre]    peak_friction = 1.0
#pragma once

#include <string>
#include <string_view>

#include "platform/vehicle/CarSettings.h"

namespace tv::vehicle {

// Parses `text` over the values already in `settings`. Returns false (and logs an
// error) only when the text is not TOML at all; `source` names it in messages.
bool ParseCarSettings(std::string_view text, CarSettings& settings, std::string_view source = "car");
// Reads a car's whole file; false (logged once) when it cannot be read or parsed.
bool LoadCarSettings(const std::string& path, CarSettings& settings);

}  // namespace tv::vehicle
