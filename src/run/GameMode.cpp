#include "run/GameMode.h"

#include "platform/prefs/SettingsStore.h"
#include "run/SettingKeys.h"

namespace tv {

GameMode ReadGameMode(const SettingsStore& prefs) {
  return GameModeFromStored(prefs.GetInt(setting::Mode.name)).value_or(GameMode::Drift);
}

}  // namespace tv
