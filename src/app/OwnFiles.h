// The files the game keeps for itself, which no file the program is asked to write
// (save export, --report, --screenshot) may replace: the settings file and every
// file named after it beside it (SQLite's -wal, -shm and -journal, the moved-aside
// copies, its record backups), any record backup, and whatever is in the cloud folder.
#pragma once

#include <string>

#include "app/Options.h"

namespace tv {
class SettingsStore;
}

namespace tv::app {

// Why `target` must not be written, empty when it may be.
std::string OwnFileProblem(const Options& o, const SettingsStore& store, const std::string& target);

}  // namespace tv::app
