/*
 * Finds the game's folders from the environment, falling back to the home folder, and creates them
 * on request. Looking up a path creates nothing; an empty result means no home is known, and
 * MakePrivate refuses it with a reason.
 */
#include "platform/base/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tv {

namespace {

std::string Base(const char* variable, const char* underHome) {
  const char* xdg = std::getenv(variable);
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/trevolant";
  std::string home = UserFolders::Home();
  if (home.empty()) return {};
  // Avoids a double slash: "/home/player/" gives "/home/player/.cache/trevolant".
  if (home.back() == '/') home.pop_back();
  return home + "/" + underHome + "/trevolant";
}

}  // namespace

std::string UserFolders::Home() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Services and some sandboxes run without HOME; the password database still knows.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The call also returns 0 when the user has no entry, leaving found null. The path lies in
  // buffer, so it is copied into the returned string.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  return {};
}

std::string UserFolders::Data() { return Base("XDG_DATA_HOME", ".local/share"); }
std::string UserFolders::State() { return Base("XDG_STATE_HOME", ".local/state"); }
std::string UserFolders::Cache() { return Base("XDG_CACHE_HOME", ".cache"); }

bool UserFolders::MakePrivate(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    if (error) *error = "no folder (no home folder known)";
    return false;
  }
  // Level by level, so folders made on the way are private too.
  std::filesystem::path path;
  for (const auto& part : std::filesystem::path(dir)) {
    path /= part;
    // Folders already there, the root among them, report EEXIST and are passed over.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create the folder '" + path.string() + "': " + std::strerror(errno);
      return false;
    }
  }
  std::error_code ec;
  // EEXIST is also reported for a plain file of that name, so the end result is checked.
  if (!std::filesystem::is_directory(dir, ec)) {
    if (error) *error = "'" + dir + "' is not a folder";
    return false;
  }
  return true;
}

}  // namespace tv
