/*
 * Checks that the buffer matches the stated size, turns its rows over and hands them to stb for
 * encoding, logging the outcome either way.
 */
#include "platform/render/gl/PngWriter.h"

#include <cstring>

#include <stb/stb_image_write.h>

#include "platform/base/Log.h"

namespace tv {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  // Exactly four bytes per pixel are required, since the copy below reads every row in full.
  if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<size_t>(height)) {
    Log::Warning("screenshot: no picture to write to " + path);
    return false;
  }
  std::vector<uint8_t> flipped(rgba.size());
  // With a height of 3, output rows 0, 1, 2 come from input rows 2, 1, 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  Log::Info("screenshot: " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  return true;
}

}  // namespace tv
