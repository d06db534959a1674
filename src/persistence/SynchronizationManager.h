// The cloud synchroniser: one instance for the process (it survives scene loads),
// reached as SynchronizationManager::obj. A synchronisation signs in (at most
// twice), opens the saved game (at most six times), compares played time and then
// either downloads the cloud record and applies it (the cloud has more played
// time) or uploads the local one (equal included; at most six commits). There is
// no merging. Every step continues in the service's completion, a frame later.
//
// Before a download replaces local progress, the local record is kept as a backup
// beside backupStore (see SaveBackups.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "persistence/CloudSteps.h"
#include "persistence/GameSaveStruct.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class SynchronizationManager : public Component {
 public:
  // Set the scene fields on an inactive object, then switch it on: waking either
  // makes this the instance or hands the fields to the one that exists.
  void Awake() override;
  void Start() override;

  // Starts a synchronisation; returns at once. A new one starts over with fresh counters.
  void StartSyncronize();
  // A record of the stored values, its cars sized to the garage (Progress::GarageCars).
  GameSaveStruct GetCurrentDataNow();
  // Writes a cloud record into the store (the order of SaveRecordPrefs.h) and announces
  // the download, so the coin displays and the garage refresh.
  void SetNewPrefs(const GameSaveStruct& record);

  std::string saveName;                 // the saved game's name in the cloud; scene value
  std::shared_ptr<LoadGooglePlay> load; // the latest download
  std::shared_ptr<SaveGooglePlay> save; // the latest upload
  int32_t totalTimePlayedGame = 0;      // s played locally, taken when the saved game opened
  int32_t totalTimePlayedGPG = 0;       // s played of the cloud copy
  int32_t totalTimePlayedCloud = 0;     // not written by this game
  static inline Ref<SynchronizationManager> obj;
  int32_t timePlayed = 0;               // s played locally when the synchronisation started; uploaded with it
  UiEvent<> onGetResultAfterWait;       // a synchronisation ended without applying cloud data
  std::function<void(bool)> connectFunction;  // the sign-in handler of the current synchronisation
  static inline bool isFirstStart = true;     // cleared by the process's one automatic synchronisation
  int32_t countAuth = 0;                // failed sign-ins of the current synchronisation
  int32_t countOpen = 0;                // failed opens of the current synchronisation

  std::string backupStore;              // the settings file local records are kept beside before a download; empty: none kept
  // A download replaced local progress and the player has not been told yet (the menu
  // tells them, DownloadNotice); the backup it kept, empty when none could be kept.
  bool downloadUntold = false;
  std::string downloadBackup;
  uint64_t syncRequests = 0;            // StartSyncronize calls on this instance

 private:
  SavedGamesService* Service() const;
  int32_t PlayedNow();
  void OnSignIn(bool success);
  void Synchronization();
  void DataComparison(RequestStatus status, const SavedGameMetadata& game);
  void Download(const SavedGameMetadata& game);
  void ApplyDownload(const std::vector<uint8_t>& bytes);
  void Upload(const SavedGameMetadata& game);
  void OnSaved(const std::string& result);
  // The backup written, or empty.
  std::string KeepLocalRecord();
};

}  // namespace tv
