// The player's settings and the game's own flags in the store, each with its range:
// read them with Read() (run/StoredKey.h), which checks every value the one way; a key
// without a range here is checked by the reader named beside it. The values read when
// nothing is stored are those the game has always used. These are the only spellings
// of the keys (saved stores rely on them): writers name the entry's `name` too.
#pragma once

#include <cstdint>
#include <limits>

#include "run/StoredKey.h"

namespace tv::setting {

inline constexpr int32_t kIntTop = std::numeric_limits<int32_t>::max();

// Sound, 0..1.
inline constexpr Key<float> MasterVolume{"volumelevel", 0, 0, 1};
inline constexpr Key<float> EngineVolume{"enginevolumelevel", 1, 0, 1};
inline constexpr Key<float> OvertakeVolume{"overtakevolumelevel", 1, 0, 1};
inline constexpr Key<float> MusicVolume{"musicvolumelevel", 0.6f, 0, 1};
inline constexpr Key<float> TrafficVolume{"trafficvolumelevel", 1, 0, 1};
inline constexpr Key<int> EngineSoundType{"enginesoundtype", 0, 0, 1};  // 0 synthesised, 1 recorded

// Driving.
inline constexpr Key<int> Controls{"controls", 0, 0, 1};          // 0 buttons, 1 tilt
inline constexpr Key<int> Transmission{"transmission", 0, 0, 1};  // 0 automatic, 1 manual
inline constexpr Key<int> SliderThrottle{"sliderThrottle", 0, 0, 1};
inline constexpr Key<int> WheelDrive{"wheeldrive", 0, 0, 2};      // rear, all, front
inline constexpr Key<int> Difficulty{"difficulty", 0, 0, 1};      // 0 normal, 1 arcade
inline constexpr Key<int> Abs{"abs", 0, 0, 1};                    // 1 switched off
inline constexpr Key<int> Esp{"esp", 0, 0, 1};
inline constexpr Key<int> Tcs{"tcs", 0, 0, 1};
inline constexpr Key<float> Sensitivity{"Sensitivity", 0.25f, 0, 1};  // tilt steering

// View and graphics.
inline constexpr Key<int> Camera{"camera", 0, 0, 2};  // driver's, chase, cinematic
inline constexpr Key<int> Hands{"hands", 0, 0, 1};    // 1 hides the driver's figure
inline constexpr Key<int> Graphics{"graphics", 0, 0, 2};
inline constexpr Key<int> ThirtyFps{"30fps", 0, 0, 1};
inline constexpr Key<int> LightingEffects{"lightingeffects", 0, 0, 1};
inline constexpr Key<int> Shadows{"shadows", 1, 0, 1};
inline constexpr Key<int> DistanceLevel{"distancelevel", 500, 100, 2000};  // m of view
inline constexpr Key<float> TimeOfDay{"gametime", 450, 0, 900};            // game minutes

// The display: fullscreen and vsync flags, the window size and interface scale as
// the index of their choice (see flow/settings/DisplaySettings.h).
inline constexpr Key<int> Fullscreen{"fullscreen", 0, 0, 1};
inline constexpr Key<int> WindowSize{"windowsize", 0, 0, 2};  // absent: the size the window opened with
inline constexpr Key<int> Vsync{"vsync", 1, 0, 1};
inline constexpr Key<int> InterfaceScale{"interfacescale", 1, 0, 3};  // 75, 100, 125, 150 %

// The run: its mode and world.
inline constexpr Key<int> Mode{"gameMode", 0, 0, 2};  // run/GameMode.h reads it
inline constexpr Key<int> Track{"track"};            // index into the traffic worlds, checked against them
inline constexpr Key<int> DriftTrack{"driftTrack"};  // index into the drift worlds, likewise
inline constexpr Key<int> TrafficAmount{"trafficvolume"};   // cars per lane (traffic/TrafficSettings.h)
inline constexpr Key<float> TrafficSpeed{"trafficspeed"};   // speed factor (traffic/TrafficSettings.h)

// The driver.
inline constexpr Key<int> CharacterType{"CharacterType", 0, 0, 1};  // 0 male, 1 female
inline constexpr Key<float> BodyColorR{"BodyColorR", 0.87f, 0, 1};  // skin colour
inline constexpr Key<float> BodyColorG{"BodyColorG", 0.56f, 0, 1};
inline constexpr Key<float> BodyColorB{"BodyColorB", 0.45f, 0, 1};

// The program.
inline constexpr const char* Language = "language";        // the chosen language's code ("de")
inline constexpr const char* CloudFolder = "cloudFolder";  // the cloud copy's folder

// First launches and consent.
inline constexpr Key<int> VeryFirstLaunch{"veryfirstlaunch", 0, 0, 1};
inline constexpr Key<int> FirstStart{"FirstStart", 0, 0, 1};
inline constexpr Key<int> FirstStreetRacing{"FirstStreetRacing", 0, 0, 1000000};  // traffic runs started
inline constexpr Key<int> Gdpr{"GDPR", 0, 0, 1};
inline constexpr Key<int> GdprWindowShown{"GDPR_WINDOW_WAS_SHOWN", 0, 0, 1};
inline constexpr Key<float> Countdown{"countdown", 0, std::numeric_limits<float>::lowest(), 600};  // s to the next rewarded ad

// The race track and records.
inline constexpr Key<int> TestTrackCreated{"TestTrackCreated", 0, 0, 1};
inline constexpr Key<float> TrackLength{"TrackLength", 0, 0, 1e6f};       // m
inline constexpr Key<float> TrackTimeTask{"TrackTimeTask", 0, 0, 86400};  // s
inline constexpr Key<int> TrackPrize{"TrackPrize", 0, 0, kIntTop};        // coins
inline constexpr const char* TrackPoints = "TrackPoints";   // its centre line, a point array
inline constexpr Key<int> TestTrack1{"testtrack1"};            // carried in the saved record
inline constexpr Key<int> TestTrack2{"testtrack2"};
inline constexpr Key<int> BestDistance{"bestDistance", 0, 0, kIntTop};    // m
inline constexpr Key<int> TotalTimePlayed{"TotalTimePlayed", 0, 0, kIntTop};  // s
inline constexpr Key<int> ConnectedCloud{"IsConnectedCloud", 0, 0, 1};

}  // namespace tv::setting
