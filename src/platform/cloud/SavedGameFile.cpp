/*
 * Turns a saved-game version into one self-checking byte block and back. Encoding appends the
 * fields in a fixed order and seals them with a checksum. Decoding checks size, magic and checksum
 * before it trusts a length, then bounds each length against the bytes present, so a damaged or
 * partial block yields nullopt.
 */
#include "platform/cloud/SavedGameFile.h"

#include <array>
#include <cstring>

namespace tv {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'S', 'A', 'V', 'E', '1', '\n'};

void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}
uint64_t Get(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int b = 0; b < bytes; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
  return v;
}

}  // namespace

// Table-driven, one byte per step; the table is built once, on the first call. Encoder and decoder
// must share this function, or stored versions stop decoding.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

std::vector<uint8_t> EncodeSavedGameVersion(const SavedGameVersion& v) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  Put(out, static_cast<uint64_t>(v.playedTime.count()), 8);
  Put(out, v.description.size(), 4);
  out.insert(out.end(), v.description.begin(), v.description.end());
  Put(out, v.data.size(), 4);
  out.insert(out.end(), v.data.begin(), v.data.end());
  Put(out, Crc32(out.data(), out.size()), 4);
  return out;
}

std::optional<SavedGameVersion> DecodeSavedGameVersion(const std::vector<uint8_t>& b) {
  // The size with empty description and data: 8 + 8 + 4 + 4 + 4 = 28 bytes. Anything shorter would
  // make the reads below run past the end.
  const size_t fixed = sizeof kMagic + 8 + 4 + 4 + 4;
  if (b.size() < fixed || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (Get(b.data() + b.size() - 4, 4) != Crc32(b.data(), b.size() - 4)) return std::nullopt;
  size_t at = sizeof kMagic;
  SavedGameVersion v;
  const auto played = static_cast<int64_t>(Get(b.data() + at, 8));
  if (played < 0) return std::nullopt;
  v.playedTime = std::chrono::milliseconds(played);
  at += 8;
  const uint64_t descLength = Get(b.data() + at, 4);
  at += 4;
  // In a 40-byte block at most 12 bytes can be description; this bound also keeps the data length
  // read below inside the buffer.
  if (descLength > b.size() - fixed) return std::nullopt;
  v.description.assign(reinterpret_cast<const char*>(b.data() + at), descLength);
  at += descLength;
  const uint64_t dataLength = Get(b.data() + at, 4);
  at += 4;
  // The lengths must account for every byte, so trailing extras are rejected too.
  if (at + dataLength + 4 != b.size()) return std::nullopt;
  v.data.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.end() - 4);
  return v;
}

}  // namespace tv
