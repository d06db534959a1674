#include "persistence/SaveRecordPrefs.h"

#include <algorithm>

#include "garage/GarageKeys.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

GameSaveStruct RecordFromStore(const SettingsStore& store, int carCount) {
  GameSaveStruct r;
  r.lanefarer_record = store.GetInt("lanefarer_record");
  r.nitro = store.GetInt("nitro");
  r.freeride = store.GetInt("freeride");
  r.slowmotion = store.GetInt("slowmotion");
  std::vector<int32_t> cars(static_cast<size_t>(carCount > 0 ? carCount : 0));
  for (size_t i = 0; i < cars.size(); ++i) cars[i] = store.GetInt(garage::StatusKey(static_cast<int>(i)));
  r.cars = std::move(cars);
  r.selectedcar = store.GetInt("selectedcar");
  r.testtrack1 = store.GetInt("testtrack1");
  r.testtrack2 = store.GetInt("testtrack2");
  return r;
}

bool ApplyRecord(SettingsStore& store, const GameSaveStruct& r) {
  std::vector<std::pair<std::string, SettingsStore::Value>> writes = {
      {"lanefarer_record", r.lanefarer_record}, {"nitro", r.nitro}, {"freeride", r.freeride}, {"slowmotion", r.slowmotion}};
  if (r.cars)
    for (size_t i = 0; i < r.cars->size(); ++i) writes.emplace_back(garage::StatusKey(static_cast<int>(i)), (*r.cars)[i]);
  for (const auto& [key, value] : {std::pair{"selectedcar", r.selectedcar}, std::pair{"testtrack1", r.testtrack1},
                                   std::pair{"testtrack2", r.testtrack2}})
    writes.emplace_back(key, value);
  return store.PutAll(writes);
}

int StoredCarCount(const SettingsStore& store) {
  int count = 0;
  for (const std::string& key : store.Keys()) {
    if (key.rfind("currentcar", 0) != 0 || key.size() <= 16 || key.compare(key.size() - 6, 6, "status") != 0) continue;
    const std::string digits = key.substr(10, key.size() - 16);
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    count = std::max(count, std::stoi(digits) + 1);
  }
  return count;
}

}  // namespace tv
