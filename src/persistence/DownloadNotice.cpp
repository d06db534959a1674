#include "persistence/DownloadNotice.h"

#include "persistence/SynchronizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace tv {

std::string DownloadNotice::Message(const std::string& backup) {
  Localization& loc = Localization::Of(*this);
  if (backup.empty()) return loc.Get("cloud_downloaded");
  return loc.Get("cloud_downloaded_kept") + "\n" + loc.Get("cloud_downloaded_undo") + "\ntrevolant save import " + backup;
}

void DownloadNotice::Update() {
  SynchronizationManager* sync = SynchronizationManager::obj.get();
  if (!sync || !sync->downloadUntold || !panel || panel->activeSelf()) return;
  if (text) text->text = Message(sync->downloadBackup);
  panel->SetActive(true);
}

void DownloadNotice::Acknowledge() {
  if (SynchronizationManager* sync = SynchronizationManager::obj.get()) sync->downloadUntold = false;
}

}  // namespace tv
