#include "scoring/ConvertDistanceToRecord.h"

#include "persistence/MyRealTimePlayed.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "run/Progress.h"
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
  Progress progress(prefs());
  record = progress.Coins();
  value = scoring::AddRunPoints(record, distance);
  run->coinsEarned += value - record;
  run->distance = 0;
  progress.AddCoins(int64_t{value} - record);
}

TV_REGISTER_STATICS(ConvertDistanceToRecord, [] { ConvertDistanceToRecord::obj = {}; });

}  // namespace tv
