/*
 * Reads the stored mode, turning an out-of-range number into drift before the cast to the enum.
 */
#include "run/GameMode.h"

#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

GameMode ReadGameMode(const SettingsStore& prefs) {
  const Key<int> key = setting::Mode;
  return static_cast<GameMode>(
      GetChoiceInRange(prefs, key.name, key.absent, key.lo, key.hi, StoredValue(GameMode::Drift)));
}

}  // namespace tv
