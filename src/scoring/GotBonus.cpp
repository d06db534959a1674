/*
 * Credits the bonus with an add that stops at the 32-bit limit, so a very high balance cannot wrap
 * negative.
 */
#include "scoring/GotBonus.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "scoring/CoinBalance.h"
#include "scoring/ScoreRules.h"

namespace tv {

void GotBonus::GotBonusCoins() {
  points = scoring::AddCoins(prefs().GetInt("lanefarer_record"), kBonusCoins);
  prefs().SetInt("lanefarer_record", points);
  BalanceChanged();
  if (getBonusMenu) getBonusMenu->SetActive(false);
}

}  // namespace tv
