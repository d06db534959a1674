// PNG files of RGBA8 pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// `rgba` holds rows from the bottom up (as OpenGL reads them); the file is written
// top row first. False (with a log line) when the file can't be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tv
