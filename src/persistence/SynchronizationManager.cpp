/*
 * Runs a cloud synchronisation as a chain of completions: OnSignIn leads to Synchronization, that
 * to DataComparison, and that to Download or Upload. The chain starts in StartSyncronize, called
 * here by the first Start and by the progress listener at the end. State passes between the steps
 * in members: the two failure counters limit the retries, and the played times decide the
 * direction. Completions capture a Ref and test it first, since they run after the method that set
 * them up has returned.
 */
#include "persistence/SynchronizationManager.h"

#include <algorithm>
#include <climits>

#include "persistence/MyRealTimePlayed.h"
#include "persistence/SaveBackups.h"
#include "persistence/SaveRecordPrefs.h"
#include "persistence/Serialization.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"

namespace tv {

namespace {
// Set to 1 by a successful sign-in and to 0 after two failures; StartSyncronize reads it to decide
// whether an unreachable service is worth a sign-in.
constexpr const char* kConnectedKey = setting::ConnectedCloud.name;
}  // namespace

void SynchronizationManager::Awake() {
  if (obj && obj.get() != this) {
    // A later scene's copy: the surviving instance takes over this scene's objects.
    obj->Start();
    scene().Destroy(gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  obj = this;
}

// Also called from a later copy's Awake. The flag is cleared before the synchronisation begins, so
// such repeated calls do nothing.
void SynchronizationManager::Start() {
  if (obj.get() != this) return;
  if (isFirstStart) {
    isFirstStart = false;
    StartSyncronize();
  }
}

SavedGamesService* SynchronizationManager::Service() const { return engine().service<SavedGamesService>(); }

// The live counter is preferred because the stored value lags behind it between stores; asking the
// counter also brings the store up to date.
int32_t SynchronizationManager::PlayedNow() {
  if (MyRealTimePlayed::obj) return MyRealTimePlayed::obj->GetTimePlayedAndUpdatePPrefs();
  return Read(prefs(), setting::TotalTimePlayed);
}

void SynchronizationManager::StartSyncronize() {
  ++syncRequests;
  countAuth = 0;
  countOpen = 0;
  // This is the time an upload commits. DataComparison reads the clock again, so a start at 600 s
  // and an open at 605 s compare 605 but upload 600.
  timePlayed = PlayedNow();
  SavedGamesService* service = Service();
  if (!service) {
    Log::Info("cloud: no saved-games service in this run; nothing to synchronise", name());
    return;
  }
  if (!AditionalGPG::isInitGPG) AditionalGPG::Init(*service);
  // Kept in a member so that OnSignIn can pass the same handler to the second attempt.
  connectFunction = [self = Ref<SynchronizationManager>(this)](bool success) {
    if (self) self->OnSignIn(success);
  };
  if (service->IsReachable() || Read(prefs(), setting::ConnectedCloud) == 1)
    service->SignIn(connectFunction);
  else
    Log::Info("cloud: the saved games cannot be reached and no sign-in has succeeded yet", name());
}

void SynchronizationManager::OnSignIn(bool success) {
  SavedGamesService* service = Service();
  if (!service) return;
  if (success) {
    prefs().SetInt(kConnectedKey, 1);
    Synchronization();
    return;
  }
  ++countAuth;
  // The first failure makes the count 1 and falls through to another sign-in; the second makes it
  // 2 and ends the synchronisation.
  if (countAuth > 1) {
    Log::Info("cloud: sign-in failed twice", name());
    prefs().SetInt(kConnectedKey, 0);
    onGetResultAfterWait.Invoke();
    return;
  }
  service->SignIn(connectFunction);
}

void SynchronizationManager::Synchronization() {
  SavedGamesService* service = Service();
  if (!service) return;
  OpenWithResolveConflict open;
  open.filename = saveName;
  open.Open(*service, [self = Ref<SynchronizationManager>(this)](RequestStatus status, SavedGameMetadata game) {
    if (self) self->DataComparison(status, game);
  });
}

void SynchronizationManager::DataComparison(RequestStatus status, const SavedGameMetadata& game) {
  if (status != RequestStatus::Success) {
    // Failures that find the count at 0 to 4 open again, five retries after the first attempt. The
    // sixth failure finds 5 and gives up.
    if (countOpen <= 4) {
      ++countOpen;
      Synchronization();
    } else {
      Log::Info("cloud: the saved game could not be opened", name());
    }
    return;
  }
  totalTimePlayedGame = PlayedNow();
  // The division drops the fraction: 12999 becomes 12 s, which ties with 12 s played locally and
  // so leads to an upload. The clamp below comes before the narrowing, since a larger value would
  // not fit the 32-bit field.
  const int64_t cloudSeconds = game.totalTimePlayed.count() / 1000;
  totalTimePlayedGPG = static_cast<int32_t>(std::min<int64_t>(cloudSeconds, INT32_MAX));
  if (totalTimePlayedGame < totalTimePlayedGPG)
    Download(game);
  else
    Upload(game);
}

void SynchronizationManager::Download(const SavedGameMetadata& game) {
  SavedGamesService* service = Service();
  if (!service) return;
  // The member keeps the loader alive after this method returns. The listener is added before Load
  // so that no result can arrive ahead of it.
  load = std::make_shared<LoadGooglePlay>();
  load->onLoadedReturnByte.AddListener([self = Ref<SynchronizationManager>(this)](const std::vector<uint8_t>& bytes) {
    if (self) self->ApplyDownload(bytes);
  });
  load->Load(*service, game);
}

void SynchronizationManager::ApplyDownload(const std::vector<uint8_t>& bytes) {
  const GameSaveStruct record = Serialization().deserialization(bytes);
  // Checked before anything is stored, so an unusable record leaves the local progress and played
  // time alone.
  if (Serialization::dataIsNull) {
    Log::Info("cloud: the saved game holds no usable record (" + Serialization::error + "); nothing changed", name());
    onGetResultAfterWait.Invoke();
    return;
  }
  // Must come before SetNewPrefs, which overwrites the very values the backup is read from.
  downloadBackup = KeepLocalRecord();
  downloadUntold = true;
  SetNewPrefs(record);
  // Taking over the cloud's time makes both sides equal; with the lower local time the next
  // comparison would download the same copy again. A live counter has to be told directly, because
  // its next store would overwrite a value written only to the settings.
  if (MyRealTimePlayed::obj)
    MyRealTimePlayed::obj->SetTimePlayed(totalTimePlayedGPG);
  else
    prefs().SetInt(MyRealTimePlayed::kKey, totalTimePlayedGPG);
}

std::string SynchronizationManager::KeepLocalRecord() {
  if (backupStore.empty()) return {};
  GameSaveStruct local = GetCurrentDataNow();
  // Keep every stored status, even of cars a smaller garage does not list.
  const int stored = StoredCarCount(prefs());
  // With a garage of 10 cars and a stored status for id 11, stored is 12 and the record is read
  // again with 12 statuses.
  if (local.cars && static_cast<int>(local.cars->size()) < stored) local = RecordFromStore(prefs(), stored);
  std::string error;
  // A failed write gives an empty path and a warning; the download still goes ahead.
  const auto file = WriteSaveBackup(backupStore, "download", Serialization().serialization(local), error);
  if (file.empty())
    Log::Warning("cloud: the local progress could not be kept before the download (" + error + ")", name());
  else
    Log::Info("cloud: local progress kept in " + file.string() + " before the download", name());
  return file.string();
}

void SynchronizationManager::Upload(const SavedGameMetadata& game) {
  SavedGamesService* service = Service();
  if (!service) return;
  const std::vector<uint8_t> bytes = Serialization().serialization(GetCurrentDataNow());
  // Held in a member for the same reason as the loader in Download.
  save = std::make_shared<SaveGooglePlay>();
  save->onSaved.AddListener([self = Ref<SynchronizationManager>(this)](const std::string& result) {
    if (self) self->OnSaved(result);
  });
  save->CommitSaveGame(*service, bytes, timePlayed, game);
}

void SynchronizationManager::OnSaved(const std::string& result) {
  // The text is compared exactly as spelled here; a different result does not raise the event.
  if (result == "succes") onGetResultAfterWait.Invoke();
}

GameSaveStruct SynchronizationManager::GetCurrentDataNow() {
  int count = Progress::GarageCars();
  // kNoGarage means the number of cars is unknown, so the stored keys decide how many statuses go
  // along.
  if (count == Progress::kNoGarage) {
    count = StoredCarCount(prefs());
    Log::Warning("cloud: no garage to size the record; it carries the " + std::to_string(count) + " stored car statuses",
                 name());
  }
  return RecordFromStore(prefs(), count);
}

void SynchronizationManager::SetNewPrefs(const GameSaveStruct& record) {
  // A failed save is logged by the store; the session goes on with the cloud's values.
  // Without a garage to say how many cars there are, every status is kept (the decoder
  // refuses a record with far more than any garage has).
  const int garageCars = Progress::GarageCars();
  // ApplyRecord takes the smaller of the two counts, so passing kMaxCars drops nothing from a
  // decoded record.
  ApplyRecord(prefs(), record, garageCars == Progress::kNoGarage ? Serialization::kMaxCars : garageCars);
  // The coin displays and the garage (its stage car and buttons) re-read the store.
  Progress::Announce({.reloaded = true, .downloaded = true});
}

// Setting isFirstStart again lets the next instance synchronise by itself once more.
TV_REGISTER_STATICS(SynchronizationManager, [] {
  SynchronizationManager::obj = {};
  SynchronizationManager::isFirstStart = true;
});

// A change of the balance or of what is owned is copied to the cloud; a record taken
// from there (or an erase) is not sent back.
[[maybe_unused]] const bool kListensToProgress = (Progress::Listen([](ProgressChange c) {
  // SetNewPrefs announces its change with reloaded set, so this test keeps a download from
  // starting another synchronisation. The listener is registered during static initialisation,
  // before an instance exists, hence the test of obj.
  if ((c.coins || c.unlocks) && !c.reloaded && SynchronizationManager::obj) SynchronizationManager::obj->StartSyncronize();
}), true);

}  // namespace tv
