/*
 * Copies progress between the settings store and the cloud record, field by field under matching
 * key names. RecordFromStore and ApplyRecord mirror each other, so a key added to one belongs in
 * the other as well.
 */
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
  // A negative count becomes zero, and the record then carries an empty list rather than none.
  std::vector<int32_t> cars(static_cast<size_t>(carCount > 0 ? carCount : 0));
  for (size_t i = 0; i < cars.size(); ++i) cars[i] = store.GetInt(garage::StatusKey(static_cast<int>(i)));
  r.cars = std::move(cars);
  r.selectedcar = store.GetInt("selectedcar");
  r.testtrack1 = store.GetInt("testtrack1");
  r.testtrack2 = store.GetInt("testtrack2");
  return r;
}

void ApplyRecord(SettingsStore& store, const GameSaveStruct& r) {
  store.SetInt("lanefarer_record", r.lanefarer_record);
  store.SetInt("nitro", r.nitro);
  store.SetInt("freeride", r.freeride);
  store.SetInt("slowmotion", r.slowmotion);
  // Statuses past the end of the list stay in the store: a record with three cars writes ids 0 to
  // 2 and leaves id 3 alone.
  if (r.cars)
    for (size_t i = 0; i < r.cars->size(); ++i) store.SetInt(garage::StatusKey(static_cast<int>(i)), (*r.cars)[i]);
  store.SetInt("selectedcar", r.selectedcar);
  store.SetInt("testtrack1", r.testtrack1);
  store.SetInt("testtrack2", r.testtrack2);
}

int StoredCarCount(const SettingsStore& store) {
  int count = 0;
  for (const std::string& key : store.Keys()) {
    // "currentcar" takes 10 characters and "status" 6, so a key needs more than 16 to hold an id.
    // "currentcar12status" has 18, yielding "12" and a count of 13.
    if (key.rfind("currentcar", 0) != 0 || key.size() <= 16 || key.compare(key.size() - 6, 6, "status") != 0) continue;
    const std::string digits = key.substr(10, key.size() - 16);
    // Six digits at most keep std::stoi within range, so a malformed key is skipped instead of
    // throwing.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    count = std::max(count, std::stoi(digits) + 1);
  }
  return count;
}

}  // namespace tv
