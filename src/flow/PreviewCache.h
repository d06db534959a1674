// Track pictures kept between launches: one PNG per picture in the player's cache
// folder, the way they are taken (the format version) in its name. A file of another
// version or size, or a damaged one, reads as absent and the picture is simply
// taken again.
//
//   if (TexturePtr t = LoadPreview(PreviewPath(folder, key), 480, 270)) ...
//   std::string error;
//   if (!SavePreview(PreviewPath(folder, key), *picture, &error)) Log::Warning(error);
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Texture.h"

namespace tv {

// Raised whenever the way previews are taken changes, so old pictures are retaken.
inline constexpr uint32_t kPreviewFormatVersion = 1;

// `folder`/preview-<key>-v<version>.png with the key reduced to letters, digits, '-'
// and '_' (so no key can reach outside the folder).
std::string PreviewPath(const std::string& folder, const std::string& key);
// Null when the file is missing, of another version or size, or damaged (logged).
TexturePtr LoadPreview(const std::string& path, int width, int height);
// Written whole or not at all (through a temporary file); false with the reason.
bool SavePreview(const std::string& path, const Texture& picture, std::string* error);

}  // namespace tv
