// The game mode of a run, as stored under "gameMode".
#pragma once

#include <optional>

namespace tv {

class SettingsStore;

enum class GameMode : int {
  Traffic = 0,    // the endless road with traffic
  RaceTrack = 1,  // the generated race track with its time task
  Drift = 2,      // the drift tracks
};

// The mode a stored value names, or nothing for a value no mode has.
constexpr std::optional<GameMode> GameModeFromStored(int stored) {
  if (stored < 0 || stored > 2) return std::nullopt;
  return static_cast<GameMode>(stored);
}
// The stored "gameMode"; a value no mode has reads as drift, as the run start treats every mode
// other than traffic and the race track, with one warning per value however often it is read.
GameMode ReadGameMode(const SettingsStore& prefs);
constexpr int StoredValue(GameMode m) { return static_cast<int>(m); }
// "traffic", "race" or "drift", as the command line and the run report spell them.
constexpr const char* GameModeName(GameMode m) {
  switch (m) {
    case GameMode::Traffic: return "traffic";
    case GameMode::RaceTrack: return "race";
    case GameMode::Drift: return "drift";
  }
  return "traffic";
}

}  // namespace tv
