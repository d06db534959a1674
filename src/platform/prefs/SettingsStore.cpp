/*
 * Builds the typed getters on the virtual Find, so they work over any store, and works out where
 * the settings file goes. A getter returns the stored value only when the variant holds exactly
 * its type: an int 1 read through GetFloat gives the default, not 1.0. DefaultPath only builds a
 * string and creates no folders.
 */
#include "platform/prefs/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"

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

namespace {

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Services and some sandboxes run without HOME; the password database still knows.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found null means the user has no entry. pw_dir points into buffer, so it is
  // copied into the returned string before buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string SettingsStore::DefaultPath() {
  // XDG treats a relative XDG_DATA_HOME as unset.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/trevolant/settings.db";
  std::string home = HomeDirectory();
  if (home.empty()) {
    Log::Warning("settings: no home directory known; keeping settings.db in the current directory", "settings");
    return "settings.db";
  }
  // Avoids a doubled slash: /home/me/ becomes /home/me, and a bare / becomes empty, giving
  // /.local/share/trevolant/settings.db.
  if (home.back() == '/') home.pop_back();
  return home + "/.local/share/trevolant/settings.db";
}

}  // namespace tv
