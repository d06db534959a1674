// Reading a data file whole, bounded. Only a regular file of at most kMaxDataFileBytes
// is read; it is opened without blocking, so a FIFO, a device or a link to one in its
// place is refused at once instead of stalling start-up or filling memory.
//
//   std::string problem;
//   if (auto text = ReadDataFile(dir + "/economy.toml", problem)) Parse(*text);
//   else Log::Warning("economy: " + dir + "/economy.toml " + problem + "; using the default prices");
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tv {

// Far above any data file of the game (the largest is a few kilobytes).
inline constexpr size_t kMaxDataFileBytes = 4u << 20;

// The file's text, or nothing with `problem` saying why, worded to follow the path:
// "is missing", "is a folder, not a file", "is not a regular file", "is empty",
// "is 5000000 bytes, more than the 4194304 a data file may have", "cannot be read (...)".
std::optional<std::string> ReadDataFile(const std::string& path, std::string& problem,
                                        size_t maxBytes = kMaxDataFileBytes);

}  // namespace tv
