// Which stored keys the cloud record carries, both ways. Shared by the
// synchronisation and the program's save import and export.
#pragma once

#include "persistence/GameSaveStruct.h"

namespace tv {

class SettingsStore;

// A record of the store's values; `cars` has one status per garage car (ids 0..carCount-1).
GameSaveStruct RecordFromStore(const SettingsStore& store, int carCount);
// Writes the record into the store in this order: "lanefarer_record", "nitro",
// "freeride", "slowmotion", "currentcar<i>status" for the elements of cars that the
// garage has a car for (ids below `carCount`; none when it has none), "selectedcar",
// "testtrack1", "testtrack2", all in one transaction. bonusstatus is not written
// anywhere. Statuses for cars the garage does not have are left out with a log line,
// and negative coins are stored as 0 with a warning. False when it was not saved.
bool ApplyRecord(SettingsStore& store, const GameSaveStruct& record, int carCount);
// Highest stored "currentcar<i>status" id + 1: how many statuses a record must carry
// to keep every stored one when no garage says how many cars there are.
int StoredCarCount(const SettingsStore& store);

}  // namespace tv
