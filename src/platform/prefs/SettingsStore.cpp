/*
 * Holds the parts of SettingsStore that do not depend on how entries are kept: typed reads with a
 * default, and the rules for settings paths and file names. The getters go through Typed, which
 * calls the virtual Find() and checks the stored type. The path functions are static and need no
 * store.
 */
#include "platform/prefs/SettingsStore.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/UserFolders.h"

namespace tv {

namespace {

const char* TypeName(const SettingsStore::Value& v) {
  return std::holds_alternative<int32_t>(v) ? "an int" : std::holds_alternative<float>(v) ? "a float" : "a string";
}

// A value stored with another type than its reader's (an old build, the prefs tool)
// reads as the default; said once per key and type, however often it is read.
template <class T>
T Typed(const SettingsStore& store, const std::string& key, T defaultValue, const char* wanted) {
  // One Find() gives a copy to work on, so the type check and the returned value agree even if
  // another thread changes the key meanwhile.
  const std::optional<SettingsStore::Value> v = store.Find(key);
  if (!v) return defaultValue;
  if (const T* t = std::get_if<T>(&*v)) return *t;
  // These statics are shared by all stores in the process, with one pair for each T, so a second
  // store with the same mismatched key stays quiet.
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::string>> warned;
  bool first;
  {
    // Held only for the insert, so writing the log line does not block other readers.
    std::lock_guard lock(mutex);
    first = warned.emplace(key, wanted).second;
  }
  if (first)
    Log::Warning("settings: stored \"" + key + "\" is " + TypeName(*v) + ", not " + wanted + "; using the default",
                 "settings");
  return defaultValue;
}

}  // namespace

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return Typed<int32_t>(*this, key, defaultValue, "an int");
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  return Typed<float>(*this, key, defaultValue, "a float");
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return Typed<std::string>(*this, key, defaultValue, "a string");
}


std::string SettingsStore::PathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A missing file may set `ec` too, which is no problem here: the path may name a file still to
  // be created, and the checks on its folder follow.
  const fs::file_status status = fs::status(path, ec);
  // A name too long for the file system, a file where a folder should be, no permission.
  if (ec && ec != std::errc::no_such_file_or_directory) return "'" + path + "' cannot be used: " + ec.message();
  if (fs::exists(status)) return fs::is_regular_file(status) ? "" : "'" + path + "' is not a regular file";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "settings.db" has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // With a limit of 255, the 8 characters of "-journal" leave 247 for the file's own name.
  // pathconf gives -1 when it knows no limit, and the test is then skipped.
  const size_t longestSidecar = fs::path(path).filename().string().size() + std::string("-journal").size();
  if (nameMax > 0 && longestSidecar > static_cast<size_t>(nameMax))
    return "the name of '" + path + "' is too long (its journal's name must fit " + std::to_string(nameMax) +
           " characters)";
  return {};
}

std::string SettingsStore::OwnFileName(const std::string& path, const std::string& base) {
  const std::string name = std::filesystem::path(path).filename().string();
  // Only the file name counts, not its folder: "/a/alt.db" with base "log" gives "alt.db-log", and
  // settings.db in whatever folder gives "log".
  return name == "settings.db" ? base : name + "-" + base;
}

std::string SettingsStore::DefaultPath() {
  const std::string folder = UserFolders::Data();
  if (folder.empty()) {
    Log::Warning("settings: no home directory known; keeping settings.db in the current directory", "settings");
    return "settings.db";
  }
  return folder + "/settings.db";
}

}  // namespace tv
