// Which stored keys the cloud record carries, both ways. Shared by the
// synchronisation and the program's save import and export.
#pragma once

#include "persistence/GameSaveStruct.h"

namespace tv {

class SettingsStore;

// A record of the store's values; `cars` has one status per garage car (ids 0..carCount-1).
GameSaveStruct RecordFromStore(const SettingsStore& store, int carCount);
// Writes the record into the store in this order: "lanefarer_record", "nitro",
// "freeride", "slowmotion", "currentcar<i>status" for every element of cars (none
// when it has none), "selectedcar", "testtrack1", "testtrack2", all in one
// transaction. bonusstatus is not written anywhere. False when it was not saved.
bool ApplyRecord(SettingsStore& store, const GameSaveStruct& record);
// Highest stored "currentcar<i>status" id + 1: how many statuses a record must carry
// to keep every stored one when no garage says how many cars there are.
int StoredCarCount(const SettingsStore& store);

}  // namespace tv
