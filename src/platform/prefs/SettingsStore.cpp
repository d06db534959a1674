#include "platform/prefs/SettingsStore.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/base/UserFolders.h"

namespace tv {

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto v = Find(key);
  if (v)
    if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
  return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto v = Find(key);
  if (v)
    if (const float* f = std::get_if<float>(&*v)) return *f;
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = Find(key);
  if (v)
    if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
  return defaultValue;
}


std::string SettingsStore::PathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A name too long for the file system, a file where a folder should be, no permission.
  if (ec && ec != std::errc::no_such_file_or_directory) return "'" + path + "' cannot be used: " + ec.message();
  if (fs::exists(status)) return fs::is_regular_file(status) ? "" : "'" + path + "' is not a regular file";
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t longestSidecar = fs::path(path).filename().string().size() + std::string("-journal").size();
  if (nameMax > 0 && longestSidecar > static_cast<size_t>(nameMax))
    return "the name of '" + path + "' is too long (its journal's name must fit " + std::to_string(nameMax) +
           " characters)";
  return {};
}

std::string SettingsStore::OwnFileName(const std::string& path, const std::string& base) {
  const std::string name = std::filesystem::path(path).filename().string();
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
