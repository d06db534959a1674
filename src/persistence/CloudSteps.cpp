/*
 * Wraps the saved-games service's set-up, open, read and commit calls. Opening comes first, as its
 * completion hands over the metadata that Load and CommitSaveGame take. Their results arrive
 * through events, so listeners must be added before the step starts.
 */
#include "persistence/CloudSteps.h"

#include <ctime>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {

void AditionalGPG::Init(SavedGamesService& service) {
  service.Configure({.savedGames = true});
  service.Activate();
  isInitGPG = true;
}

void OpenWithResolveConflict::Open(SavedGamesService& service, SavedGamesService::OpenDone done) const {
  service.Open(filename, DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime, std::move(done));
}

void LoadGooglePlay::Load(SavedGamesService& service, const SavedGameMetadata& game) {
  // The captured shared_ptr keeps this object alive until the read completes. The object must
  // already be owned by a shared_ptr, or shared_from_this throws.
  service.Read(game, [self = shared_from_this()](RequestStatus status, std::vector<uint8_t> bytes) {
    if (status != RequestStatus::Success) Log::Info("cloud: reading the saved game did not succeed");
    self->onLoadedReturnByte.Invoke(bytes);
  });
}

std::string SaveDescriptionNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%c", &local);
  return std::string("Saved Game at ") + text;
}

void SaveGooglePlay::CommitSaveGame(SavedGamesService& service, std::vector<uint8_t> bytes, int32_t timePlayed,
                                    const SavedGameMetadata& game) {
  data = std::move(bytes);
  totalTime = static_cast<float>(timePlayed);
  count = 0;
  Commit(service, game);
}

void SaveGooglePlay::Commit(SavedGamesService& service, const SavedGameMetadata& game) {
  // Whole seconds become milliseconds, multiplied in 64 bits so that long played times do not
  // overflow: 40 s gives 40000.
  const SavedGameUpdate update{std::chrono::milliseconds(static_cast<int64_t>(totalTime) * 1000), SaveDescriptionNow()};
  service.Commit(game, update, data,
                 [self = shared_from_this(), &service](RequestStatus status, SavedGameMetadata after) {
                   if (status == RequestStatus::Success) {
                     self->onSaved.Invoke("succes");
                   } else if (self->count <= 4) {
                     // Failures that find count at 0 to 4 start another commit; the sixth finds 5
                     // and reports "failed", so onSaved fires once per upload.
                     ++self->count;
                     self->Commit(service, after);
                   } else {
                     Log::Info("cloud: the upload failed six times");
                     self->onSaved.Invoke("failed");
                   }
                 });
}

TV_REGISTER_STATICS(AditionalGPG, [] { AditionalGPG::isInitGPG = false; });

}  // namespace tv
