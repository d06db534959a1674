// Moving a settings file that cannot be used out of the way, without ever deleting
// or overwriting anything: the player may want it back, or a bug report may need it.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace tv {

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time of `when`), adding
// "-2", "-3", ... when that name is taken. SQLite's -wal, -shm and -journal sidecars
// go along with it under the new name, so they never get applied to a fresh file at
// `path` and stay readable next to the file they belong to. Works when only
// sidecars exist. Returns the new name, or nullopt with the reason in `error`.
std::optional<std::string> MoveSettingsFileAside(const std::string& path, std::time_t when, std::string& error);

// Copies "<path>-wal" to the same kind of free "<path>.damaged-..." name plus "-wal",
// leaving the original where it is. Returns the new name (without "-wal"), or nullopt
// with the reason in `error`.
std::optional<std::string> CopyWalAside(const std::string& path, std::time_t when, std::string& error);

}  // namespace tv
