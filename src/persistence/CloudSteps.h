// The saved-games steps a synchronisation is made of: the one-time set-up of the
// service, opening the saved game, downloading and uploading (with retries). Each
// step object lives until its completion has run; the synchroniser keeps the
// latest download and upload as `load` and `save`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/SavedGames.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class AditionalGPG {
 public:
  // Configures the service with saved games enabled and activates it; once per process.
  static void Init(SavedGamesService& service);
  static inline bool isInitGPG = false;  // the service has been set up in this process
};

class OpenWithResolveConflict {
 public:
  // Opens `filename` from the cache or the network; versions in conflict resolve to
  // the one with the longest played time.
  void Open(SavedGamesService& service, SavedGamesService::OpenDone done) const;
  std::string filename;
};

class LoadGooglePlay : public std::enable_shared_from_this<LoadGooglePlay> {
 public:
  // Reads the saved game's bytes; whatever the read's status, the bytes it returned
  // (possibly none) go to onLoadedReturnByte.
  void Load(SavedGamesService& service, const SavedGameMetadata& game);
  UiEvent<const std::vector<uint8_t>&> onLoadedReturnByte;
};

class SaveGooglePlay : public std::enable_shared_from_this<SaveGooglePlay> {
 public:
  // Commits `bytes` with the played time; a failed commit is retried up to five
  // times against the metadata the failure returned. Reports "succes" or "failed".
  void CommitSaveGame(SavedGamesService& service, std::vector<uint8_t> bytes, int32_t timePlayed,
                      const SavedGameMetadata& game);

  std::vector<uint8_t> data;                  // the bytes to upload
  float totalTime = 40;                       // s of played time sent with them
  UiEvent<const std::string&> onSaved;        // "succes" or "failed"
  int32_t count = 0;                          // failed commits so far

 private:
  void Commit(SavedGamesService& service, const SavedGameMetadata& game);
};

// "Saved Game at " and the local date and time.
std::string SaveDescriptionNow();

}  // namespace tv
