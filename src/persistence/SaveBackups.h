// Copies of the local record taken before a cloud download or a `save import`
// replaces it, kept beside their settings file and named after it:
// "<file>-save-before-download-<date>.bin" (the last five of each kind). Those of a
// file named settings.db keep the plain "save-before-download-<date>.bin" that
// earlier versions wrote, so its older backups are still found and counted.
// `trevolant save import FILE` brings one back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

inline constexpr int kKeptSaveBackups = 5;

// Writes `bytes` as a new backup of `store` before `event` ("download", "import"),
// makes the folder when missing, and removes all but the newest kKeptSaveBackups of
// that store and event; returns the new file, or empty on failure (with `error`
// set). The file is complete or absent, never half written.
std::filesystem::path WriteSaveBackup(const std::filesystem::path& store, const std::string& event,
                                      const std::vector<uint8_t>& bytes, std::string& error);
// The backups of `store` before `event`, oldest first.
std::vector<std::filesystem::path> ListSaveBackups(const std::filesystem::path& store, const std::string& event);
// Whether `file` is named as any store's backup.
bool IsSaveBackupName(const std::filesystem::path& file);

}  // namespace tv
