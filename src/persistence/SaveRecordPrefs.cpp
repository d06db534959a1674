/*
 * Copies progress between the settings store and a GameSaveStruct, one key per number and one
 * status key per car. RecordFromStore and ApplyRecord mirror each other over the same keys, so a
 * key added to one belongs in the other too. StoredCarCount works out a car count from the key
 * names alone, for callers that have no garage to ask.
 */
#include "persistence/SaveRecordPrefs.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/prefs/SettingsStore.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"

namespace tv {

GameSaveStruct RecordFromStore(const SettingsStore& store, int carCount) {
  GameSaveStruct r;
  r.lanefarer_record = StoredCoins(store);
  r.nitro = store.GetInt(progress::Nitro.name);
  r.freeride = store.GetInt(progress::FreeRide.name);
  r.slowmotion = store.GetInt(progress::SlowMotion.name);
  // A count of zero or less gives a list that is present but empty, which is not the same as
  // leaving cars unset.
  std::vector<int32_t> cars(static_cast<size_t>(carCount > 0 ? carCount : 0));
  for (size_t i = 0; i < cars.size(); ++i) cars[i] = store.GetInt(progress::StatusKey(static_cast<int>(i)));
  r.cars = std::move(cars);
  r.selectedcar = store.GetInt(progress::SelectedCar.name);
  r.testtrack1 = store.GetInt(setting::TestTrack1.name);
  r.testtrack2 = store.GetInt(setting::TestTrack2.name);
  return r;
}

bool ApplyRecord(SettingsStore& store, const GameSaveStruct& r, int carCount) {
  if (r.lanefarer_record < 0)
    Log::Warning("save record: its coins " + std::to_string(r.lanefarer_record) + " are below 0; storing 0", "cloud");
  std::vector<std::pair<std::string, SettingsStore::Value>> writes = {{progress::Coins.name, std::max(r.lanefarer_record, 0)},
                                                                      {progress::Nitro.name, r.nitro},
                                                                      {progress::FreeRide.name, r.freeride},
                                                                      {progress::SlowMotion.name, r.slowmotion}};
  // A record with cars unset leaves the stored statuses as they are.
  if (r.cars) {
    // With 12 statuses and a carCount of 10, ids 0 to 9 are written and the last two are dropped.
    const size_t applied = std::min(r.cars->size(), static_cast<size_t>(std::max(carCount, 0)));
    for (size_t i = 0; i < applied; ++i) writes.emplace_back(progress::StatusKey(static_cast<int>(i)), (*r.cars)[i]);
    if (applied < r.cars->size())
      Log::Info("save record: it carries " + std::to_string(r.cars->size()) + " car statuses; the garage has " +
                    std::to_string(applied) + " cars, the rest are left out",
                "cloud");
  }
  for (const auto& [key, value] : {std::pair{progress::SelectedCar.name, r.selectedcar}, std::pair{setting::TestTrack1.name, r.testtrack1},
                                   std::pair{setting::TestTrack2.name, r.testtrack2}})
    writes.emplace_back(key, value);
  return store.PutAll(writes);
}

int StoredCarCount(const SettingsStore& store) {
  int count = 0;
  for (const std::string& key : store.Keys()) {
    // The literals 10 and 16 are the lengths of "currentcar" and of that plus "status", so they
    // must change with the key's name. "currentcar12status" has 18 characters: the two from
    // position 10 are "12", which makes the count 13. A length above 16 guarantees at least one
    // character between the two parts.
    if (key.rfind(progress::CurrentCar.name, 0) != 0 || key.size() <= 16 || key.compare(key.size() - 6, 6, "status") != 0) continue;
    const std::string digits = key.substr(10, key.size() - 16);
    // At most six characters, all of them digits, keep std::stoi from throwing or overflowing.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    // The highest id decides, not the number of keys: ids 0 and 4 alone give 5.
    count = std::max(count, std::stoi(digits) + 1);
  }
  return count;
}

}  // namespace tv
