// Tags and layers by name. Layers are numbers 0..31; a few have names that the
// scene and the game agree on.
#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

namespace Tags {
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Player = "Player";                    // the player's car
inline constexpr std::string_view Car = "Car";                          // the body of a traffic car
inline constexpr std::string_view TrafficPresence = "TrafficPresence";  // a traffic car's presence box
inline constexpr std::string_view DisCrash = "DisCrash";                // roadside object the player touched
inline constexpr std::string_view MainCamera = "MainCamera";
}  // namespace Tags

namespace Layers {
inline constexpr int Default = 0;        // the world
inline constexpr int SkyDome = 8;        // the sky dome, drawn by the sky camera only
inline constexpr int ColliderForTC = 9;  // traffic presence boxes only
inline constexpr int LooseParts = 10;    // loose parts of traffic cars
inline constexpr int PlayerCar = 11;     // the player's car
inline constexpr int FixedParts = 12;    // fixed parts of traffic cars
inline constexpr int TrackPreview = 13;  // the race track's top-down preview and car marker
inline constexpr int OutsideViews = 14;  // seen only from outside the player car: its driver figure, its cabin lining
inline constexpr int Cockpit = 15;       // the player car's cabin, dashboard, steering wheel and hands: from the seat, drawn over the world
inline constexpr int Weather = 16;       // rain and what the weather throws: drawn by the views, not by maps or mirrors
inline constexpr int UI = 5;

constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
inline constexpr uint32_t Everything = 0xFFFFFFFFu;
}  // namespace Layers

}  // namespace tv
