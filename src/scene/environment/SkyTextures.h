// Procedural sky textures, wrapped around a dome: u runs once round the horizon
// (0.25 east, 0.75 west), v from the horizon (0) to the zenith (1).
#pragma once

#include <cstdint>

#include "platform/render/Texture.h"

namespace tv::SkyTextures {

TexturePtr Night(uint32_t seed, int width = 256, int height = 64);    // deep blue with stars
TexturePtr Sunrise(uint32_t seed, int width = 256, int height = 64);  // warm glow in the east
TexturePtr Day(uint32_t seed, int width = 256, int height = 64);      // blue with soft clouds
TexturePtr Sunset(uint32_t seed, int width = 256, int height = 64);   // red glow in the west

}  // namespace tv::SkyTextures
