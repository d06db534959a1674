/*
 * Picks the folder for saved games, installs the service on it, and names the settings file that
 * backups are kept beside. When CloudFolder finds none, InstallCloud logs that and installs
 * nothing.
 */
#include "app/CloudSetup.h"

#include "platform/base/Log.h"
#include "platform/cloud/FolderSavedGames.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

std::optional<std::filesystem::path> CloudFolder(const Options& o, const SettingsStore& store) {
  if (o.cloudDir) return std::filesystem::path(*o.cloudDir);
  const std::string stored = store.GetString(kCloudFolderKey);
  // An empty setting counts as not set and falls through to the default.
  if (!stored.empty()) return std::filesystem::path(stored);
#ifndef __EMSCRIPTEN__  // a page's own folders are the browser's storage, no folder a sync tool carries
  if (!o.prefsPath) return FolderSavedGames::DefaultPath();
#endif
  return std::nullopt;
}

void InstallCloud(Engine& engine, const Options& o) {
  const std::optional<std::filesystem::path> folder = CloudFolder(o, engine.prefs());
  if (!folder) {
    Log::Info("cloud: no saved-games folder for this settings store (--cloud DIR gives one)");
    return;
  }
  InstallSavedGames(engine, std::make_unique<FolderSavedGames>(*folder));
}

std::string SaveBackupStore(const Options& o) {
  const std::string store = o.prefsPath.value_or(SettingsStore::DefaultPath());
  if (store == ":memory:") return {};
  // Made absolute so that a later change of the working directory does not move the backups.
  return std::filesystem::absolute(store).string();
}

}  // namespace tv::app
