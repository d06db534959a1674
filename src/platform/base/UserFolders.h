// The player's own folders for the game, after the XDG base directories: data
// (progress, backups), state (logs, the event log) and cache (what can be made
// again). A relative or empty XDG_*_HOME counts as unset. Each is
// <base>/trevolant; empty when no home folder is known.
#pragma once

#include <string>

namespace tv {

struct UserFolders {
  static std::string Data();   // $XDG_DATA_HOME or ~/.local/share
  static std::string State();  // $XDG_STATE_HOME or ~/.local/state
  static std::string Cache();  // $XDG_CACHE_HOME or ~/.cache
  static std::string Home();   // $HOME, else the password database's; empty when unknown

  // Creates `dir` and its missing parents readable by the player only (0700);
  // false with the reason when it cannot.
  static bool MakePrivate(const std::string& dir, std::string* error);
};

}  // namespace tv
