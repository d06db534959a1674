/*
 * Gets an unusable settings file out of the way by first finding a timestamped name that is free
 * for the main file and its sidecars, then renaming the set or copying just the -wal file to it.
 * Results come back as the new name plus an error text, and both must be read after a move.
 */
#include "platform/prefs/FileRecovery.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tv {

namespace {

// The empty suffix stands for the main file.
constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

bool Exists(const std::string& p) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symlink counts as taken. A lookup that fails for a
  // reason other than absence also counts as existing.
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// A candidate is free only when neither it nor any of its sidecar names exist.
bool NameIsFree(const std::string& candidate) {
  for (const char* suffix : kSuffixes)
    if (Exists(candidate + suffix)) return false;
  return true;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that is taken.
std::optional<std::string> FreeDamagedName(const std::string& path, std::time_t when, std::string& error) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  for (int n = 2; !NameIsFree(target); ++n) {
    // Reached once the plain name and -2 to -9999 are all taken.
    if (n > 9999) {
      error = "no free name next to it";
      return std::nullopt;
    }
    target = base + "-" + std::to_string(n);
  }
  return target;
}

}  // namespace

std::optional<std::string> CopyWalAside(const std::string& path, std::time_t when, std::string& error) {
  const auto target = FreeDamagedName(path, when, error);
  if (!target) return std::nullopt;
  std::error_code ec;
  // Without an overwrite option copy_file refuses an existing target, so a name taken since the
  // check is not overwritten. A missing -wal file also ends here.
  if (!std::filesystem::copy_file(path + "-wal", *target + "-wal", ec)) {
    error = ec ? ec.message() : "not copied";
    return std::nullopt;
  }
  error.clear();
  return target;
}

std::optional<std::string> MoveSettingsFileAside(const std::string& path, std::time_t when, std::string& error) {
  bool anything = false;
  // Sidecars left without a main file are enough to go on.
  for (const char* suffix : kSuffixes) anything = anything || Exists(path + suffix);
  if (!anything) {
    error = "nothing to move";
    return std::nullopt;
  }

  const auto free = FreeDamagedName(path, when, error);
  if (!free) return std::nullopt;
  const std::string& target = *free;

  // The main file first: if that fails nothing has moved and the caller leaves it be.
  if (Exists(path) && std::rename(path.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  for (const char* suffix : kSuffixes) {
    // The main file was handled above.
    if (*suffix == '\0') continue;
    const std::string from = path + suffix;
    if (Exists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
      error = "moved, but '" + from + "' stayed behind: " + std::strerror(errno);
      // A partial move still returns the name, with error set. Later suffixes are not tried: if
      // -shm fails, -wal has moved and -journal stays.
      return target;
    }
  }
  // An empty error together with a name means that everything found was moved.
  error.clear();
  return target;
}

}  // namespace tv
