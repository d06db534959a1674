// Copies of the local record taken before a cloud download replaces it, kept
// beside the settings store as save-before-download-<date>.bin (the last five).
// `trevolant save import FILE` brings one back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

inline constexpr int kKeptSaveBackups = 5;

// Writes `bytes` as a new backup in `folder` (made when missing) and removes all
// but the newest kKeptSaveBackups; returns the new file, or empty on failure
// (with `error` set). The file is complete or absent, never half written.
std::filesystem::path WriteSaveBackup(const std::filesystem::path& folder, const std::vector<uint8_t>& bytes,
                                      std::string& error);
// The backups in `folder`, oldest first.
std::vector<std::filesystem::path> ListSaveBackups(const std::filesystem::path& folder);

}  // namespace tv
