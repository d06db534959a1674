#include "scoring/ConvertDistanceToRecord.h"

#include "persistence/MyRealTimePlayed.h"
#include "platform/core/Log.h"
#include "platform/core/StaticsRegistry.h"
#include "platform/prefs/SettingsStore.h"
#include "scoring/CoinBalance.h"
#include "scoring/ScoreRules.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void ConvertDistanceToRecord::Start() { obj = this; }

void ConvertDistanceToRecord::SaveResult() {
  // The run pauses or ends here: its played time is stored with its coins, both of
  // which a cloud comparison reads.
  if (MyRealTimePlayed::obj) MyRealTimePlayed::obj->UpdatePlayerPrefs();
  selectedgamecar* run = selectedGameCar ? selectedGameCar.get() : selectedgamecar::obj.get();
  if (!run) {
    Log::Warning("coins: no run controller, nothing to convert", name());
    return;
  }
  distance = run->distance;
  record = prefs().GetInt("lanefarer_record");
  value = scoring::AddRunPoints(record, distance);
  prefs().SetInt("lanefarer_record", value);
  run->coinsEarned += value - record;
  run->distance = 0;
  BalanceChanged();
}

TV_REGISTER_STATICS(ConvertDistanceToRecord, [] { ConvertDistanceToRecord::obj = {}; });

}  // namespace tv
