// Where this run's saved games and record backups live. The cloud folder is
// --cloud DIR, else the store's "cloudFolder" setting, else (for the default
// settings store only) $XDG_DATA_HOME/trevolant/cloud. A store given with --prefs
// is a separate player: it syncs only where it is told to, never into the
// default folder of the machine's own player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"
#include "run/SettingKeys.h"

namespace tv {
class Engine;
class SettingsStore;
}  // namespace tv

namespace tv::app {

inline constexpr const char* kCloudFolderKey = setting::CloudFolder;

std::optional<std::filesystem::path> CloudFolder(const Options& o, const SettingsStore& store);
// Installs the folder service on the engine when the run has a cloud folder.
void InstallCloud(Engine& engine, const Options& o);
// The settings file, beside which records are kept before a download or an import;
// empty for a store in memory.
std::string SaveBackupStore(const Options& o);

}  // namespace tv::app
