/*
 * Adds a fixed coin bonus to the stored balance, then closes the offering panel.
 */
#include "scoring/GotBonus.h"

#include "platform/core/SceneObject.h"
#include "run/Progress.h"
#include "scoring/ScoreRules.h"

namespace tv {

void GotBonus::GotBonusCoins() {
  points = Progress(prefs()).AddCoins(kBonusCoins);
  if (getBonusMenu) getBonusMenu->SetActive(false);
}

}  // namespace tv
