/*
 * Checks the synchroniser on each update and opens the panel when a download is still to be told,
 * with a message that ends in the import command if a backup was kept.
 */
#include "persistence/DownloadNotice.h"

#include <filesystem>


#include "persistence/SynchronizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace tv {

std::string DownloadNotice::Message(const std::string& backup, const std::string& store) {
  Localization& loc = Localization::Of(*this);
  if (backup.empty()) return loc.Get("cloud_downloaded");
  // The import goes into the store the game runs on: one given with --prefs is named.
  std::string command = "trevolant ";
  // Both paths are compared as absolute text; the option is left out for the default store and for
  // an unknown one.
  if (!store.empty() && store != std::filesystem::absolute(SettingsStore::DefaultPath()).string())
    command += "--prefs " + store + " ";
  return loc.Get("cloud_downloaded_kept") + "\n" + loc.Get("cloud_downloaded_undo") + "\n" + command +
         "save import " + backup;
}

void DownloadNotice::Update() {
  SynchronizationManager* sync = SynchronizationManager::obj.get();
  // An open panel is left alone; a hidden one opens again until Acknowledge clears the flag.
  if (!sync || !sync->downloadUntold || !panel || panel->activeSelf()) return;
  if (text) text->text = Message(sync->downloadBackup, sync->backupStore);
  panel->SetActive(true);
}

void DownloadNotice::Acknowledge() {
  if (SynchronizationManager* sync = SynchronizationManager::obj.get()) sync->downloadUntold = false;
}

}  // namespace tv
