#include "platform/prefs/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/UserFolders.h"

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


std::string SettingsStore::DefaultPath() {
  const std::string folder = UserFolders::Data();
  if (folder.empty()) {
    Log::Warning("settings: no home directory known; keeping settings.db in the current directory", "settings");
    return "settings.db";
  }
  return folder + "/settings.db";
}

}  // namespace tv
