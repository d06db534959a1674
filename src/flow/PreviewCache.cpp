/*
 * Stores track pictures as PNG files and reads them back as textures. PreviewPath builds the file
 * name that both directions share; SavePreview flips the rows, encodes to memory and then writes
 * to disk, while LoadPreview runs the same steps backwards. Pixels are four bytes each throughout.
 * Failure reaches the caller as null or false, so a picture that cannot be kept never stops the
 * program's flow.
 */
#include "flow/PreviewCache.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"

namespace tv {

namespace {

// Rows flipped between the texture's order (bottom first) and the PNG's (top first).
std::vector<uint8_t> Flipped(const uint8_t* rows, int width, int height) {
  // Bytes in one row at four per pixel: a width of 480 gives 1920. Flipping twice restores the
  // input, so one helper serves both loading and saving.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + row * static_cast<size_t>(height - 1 - y), rows + row * static_cast<size_t>(y), row);
  return out;
}

// The encoder may hand over its output in several pieces, so each is added to the end of the
// string passed as context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string PreviewPath(const std::string& folder, const std::string& key) {
  std::string name;
  // With format version 1, the key "city/1" becomes preview-city_1-v1.png. The cast matters
  // because isalnum is undefined for negative char values.
  for (char c : key.substr(0, 96))
    name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return (std::filesystem::path(folder) / ("preview-" + name + "-v" + std::to_string(kPreviewFormatVersion) + ".png"))
      .string();
}

TexturePtr LoadPreview(const std::string& path, int width, int height) {
  std::error_code ec;
  // A missing file leaves here without a warning, as on a first launch; only a file that exists
  // but cannot be decoded is logged below.
  if (width <= 0 || height <= 0 || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  // A PNG is never larger than its raw pixels by more than its headers.
  const size_t limit = static_cast<size_t>(width) * static_cast<size_t>(height) * 5 + 4096;
  std::string problem;
  const std::optional<std::string> png = ReadDataFile(path, problem, limit);
  int w = 0, h = 0, channels = 0;
  // The final 4 forces four channels whatever the PNG holds, which Flipped relies on.
  stbi_uc* pixels = png ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png->data()),
                                                static_cast<int>(png->size()), &w, &h, &channels, 4)
                        : nullptr;
  if (!pixels) {
    Log::Warning("track preview: " + path + " is not a readable picture; taking it again", "previews");
    return nullptr;
  }
  if (w != width || h != height) {  // a picture of another size is an old one, not a fault
    stbi_image_free(pixels);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, "TrackPreview");
  t->mutablePixels() = Flipped(pixels, width, height);
  stbi_image_free(pixels);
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
  const std::vector<uint8_t> rows = Flipped(picture.pixels().data(), picture.width(), picture.height());
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, picture.width(), picture.height(), 4, rows.data(), picture.width() * 4))
    return fail("cannot encode the picture for " + path);
  // The temporary file sits beside the target, so the rename stays within one folder and an
  // existing picture remains intact until the new one is complete.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so a full disk may only show up here; the stream is tested
    // afterwards for that reason.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp);
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot put the picture in place at " + path);
  }
  return true;
}

}  // namespace tv
