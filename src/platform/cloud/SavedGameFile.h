// One stored version of a saved game, as a file of the folder service:
//   "TVSAVE1\n", played ms (u64), description length (u32) and bytes,
//   data length (u32) and bytes, then a CRC-32 of everything before it.
// All integers little-endian. A file that is short, long or fails its check is
// not a version (a copy still arriving through a file-sync tool, say).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

struct SavedGameVersion {
  std::chrono::milliseconds playedTime{0};
  std::string description;
  std::vector<uint8_t> data;
};

std::vector<uint8_t> EncodeSavedGameVersion(const SavedGameVersion& v);
std::optional<SavedGameVersion> DecodeSavedGameVersion(const std::vector<uint8_t>& bytes);
uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace tv
