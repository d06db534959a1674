/*
 * Stores track pictures as a small header followed by raw pixels, and reads them back. Loading
 * checks the header and the exact file size before it allocates a texture, and yields null for
 * whatever does not fit, so the caller can take the picture again. Saving writes a temporary file
 * and renames it, so a reader does not meet a half-written picture under the final name.
 */
#include "flow/PreviewCache.h"

#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace tv {

namespace {

constexpr std::array<char, 4> kMagic{'T', 'V', 'P', 'V'};
// 4 magic bytes, then version, width and height at offsets 4, 8 and 12, 4 bytes each.
constexpr size_t kHeaderBytes = 16;

// Lowest byte first whatever the machine's own order: 480 (0x1E0) is stored as E0 01 00 00.
void PutU32(char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t GetU32(const char* at) {
  uint32_t v = 0;
  // The unsigned char step matters: where char is signed, a byte such as E0 would otherwise widen
  // with its upper bits set and spoil the result.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  return v;
}

}  // namespace

std::string PreviewPath(const std::string& folder, const std::string& key) {
  std::string name;
  // Only the first 96 bytes of the key count, which bounds the name's length; "a/b" gives
  // preview-a_b.rgba.
  for (char c : key.substr(0, 96))
    name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return (std::filesystem::path(folder) / ("preview-" + name + ".rgba")).string();
}

TexturePtr LoadPreview(const std::string& path, int width, int height) {
  std::error_code ec;
  if (width <= 0 || height <= 0 || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  // Widened before multiplying, so large sizes do not overflow int. For 480 x 270 this is 16 +
  // 518400 = 518416 bytes.
  const uintmax_t want = kHeaderBytes + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  char header[kHeaderBytes] = {};
  if (ec || !in || !in.read(header, kHeaderBytes) || std::memcmp(header, kMagic.data(), kMagic.size()) != 0) {
    Log::Warning("track preview: " + path + " is not a preview picture; taking it again", "previews");
    return nullptr;
  }
  // Another version or size is an old picture, not a fault.
  if (GetU32(header + 4) != kPreviewFormatVersion || GetU32(header + 8) != static_cast<uint32_t>(width) ||
      GetU32(header + 12) != static_cast<uint32_t>(height))
    return nullptr;
  // Checked after the header, so a picture of other dimensions is dropped quietly and only a
  // damaged one is logged.
  if (size != want) {
    Log::Warning("track preview: " + path + " is cut short or too long; taking it again", "previews");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, "TrackPreview");
  std::vector<uint8_t>& px = t->mutablePixels();
  if (!in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()))) {
    Log::Warning("track preview: " + path + " could not be read; taking it again", "previews");
    return nullptr;
  }
  t->wrap = TextureWrap::Clamp;
  return t;
}

bool SavePreview(const std::string& path, const Texture& picture, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "track preview: " + why;
    return false;
  };
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return fail("cannot make the folder " + target.parent_path().string() + ": " + ec.message());
  // Placed beside the target, so the rename stays within one folder.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    char header[kHeaderBytes];
    std::memcpy(header, kMagic.data(), kMagic.size());
    PutU32(header + 4, kPreviewFormatVersion);
    PutU32(header + 8, static_cast<uint32_t>(picture.width()));
    PutU32(header + 12, static_cast<uint32_t>(picture.height()));
    out.write(header, kHeaderBytes);
    out.write(reinterpret_cast<const char*>(picture.pixels().data()), static_cast<std::streamsize>(picture.pixels().size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // check below.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp);
    }
  }
  // Replaces an existing picture; if it fails, the temporary file is removed.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot put the picture in place at " + path);
  }
  return true;
}

}  // namespace tv
