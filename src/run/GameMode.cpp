#include "run/GameMode.h"

#include "platform/prefs/SettingsStore.h"

namespace tv {

GameMode ReadGameMode(const SettingsStore& prefs) {
  return GameModeFromStored(prefs.GetInt("gameMode")).value_or(GameMode::Drift);
}

}  // namespace tv
