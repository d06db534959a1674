/*
 * Decides whether a path the user asked to write would hit the settings store, a progress backup
 * or the cloud folder, and words the reason. Paths are resolved first, because the name and folder
 * tests work on path text.
 */
#include "app/OwnFiles.h"

#include <filesystem>

#include "app/CloudSetup.h"
#include "persistence/SaveBackups.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

namespace {

namespace fs = std::filesystem;

// Absolute, with links followed as far as the path exists, so two names of one
// place compare equal.
fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::absolute(p, ec) : resolved;
}

bool Inside(const fs::path& file, const fs::path& folder) {
  // Compares whole path parts: from /a/cloud, the file /a/cloud2/x gives "../cloud2/x" and is
  // outside, while the folder itself gives "." and counts as inside.
  const fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string OwnFileProblem(const Options& o, const SettingsStore& store, const std::string& target) {
  const fs::path file = Resolved(target);
  const std::string quoted = "'" + target + "'";
  if (const std::string prefs = o.prefsPath.value_or(SettingsStore::DefaultPath()); prefs != ":memory:") {
    const fs::path settings = Resolved(prefs);
    const std::string name = file.filename().string(), own = settings.filename().string();
    std::error_code ec;
    // The equivalent test also catches a hard link under another name; with ec, a missing file
    // gives false instead of throwing.
    if ((file.parent_path() == settings.parent_path() && (name == own || name.starts_with(own + "-") ||
                                                          name.starts_with(own + ".damaged-"))) ||
        fs::equivalent(file, settings, ec))
      return quoted + " is the settings store's own file";
  }
  if (IsSaveBackupName(file)) return quoted + " is a backup of saved progress";
  if (const auto cloud = CloudFolder(o, store); cloud && Inside(file, Resolved(*cloud)))
    return quoted + " is in the cloud folder '" + cloud->string() + "'";
  return {};
}

}  // namespace tv::app
