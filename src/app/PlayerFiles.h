// Where a run keeps the player's files. With the default settings store they follow
// the XDG base directories: progress and backups in $XDG_DATA_HOME/trevolant, the
// event log in $XDG_STATE_HOME/trevolant/analytics (beside the logs), the track
// pictures in $XDG_CACHE_HOME/trevolant/previews. A store given with --prefs keeps
// all of them beside itself, so a test or a second profile stays in its folder.
#pragma once

#include <string>

#include "app/Options.h"

namespace tv::app {

struct PlayerFiles {
  std::string analyticsDir;  // empty: no event log (an in-memory store)
  std::string previewDir;    // empty: pictures are not kept
};

PlayerFiles PlayerFilesFor(const Options& o);

// Once, for the default store: moves the files an older version kept in the data
// folder to their new homes (the event log to the state folder; the old raw track
// pictures are dropped, they are taken again as PNG in the cache) and makes the
// data folder and the settings file private (0700, 0600). Nothing is lost: an event
// log already at the new place gets the old lines first.
void MoveOldPlayerFiles(const std::string& dataDir, const std::string& stateDir);

}  // namespace tv::app
