// Procedural sky textures. u runs once round the horizon; v is the elevation,
// laid out one of two ways:
//   Dome:     v 0 at the horizon, 1 at the zenith (the sky dome's mesh), u 0.25 east;
//   Panorama: v 0.5 at the horizon, 1 at the zenith, 0 straight down (the sky
//             background drawn behind everything), u 0.75 east.
#pragma once

#include <cstdint>

#include "platform/render/Texture.h"

namespace tv::SkyTextures {

enum class Mapping { Dome, Panorama };

TexturePtr Night(uint32_t seed, Mapping mapping = Mapping::Dome, int width = 256, int height = 64);  // stars
TexturePtr Sunrise(uint32_t seed, Mapping mapping = Mapping::Dome, int width = 256, int height = 64);  // east glow
TexturePtr Day(uint32_t seed, Mapping mapping = Mapping::Dome, int width = 256, int height = 64);  // soft clouds
TexturePtr Sunset(uint32_t seed, Mapping mapping = Mapping::Dome, int width = 256, int height = 64);  // west glow

// The same four phases under rain cloud: a low grey deck of heavy clouds, a dull
// warm band where the sun rises or sets, no stars at night.
enum class Phase { Night, Sunrise, Day, Sunset };
TexturePtr Overcast(Phase phase, uint32_t seed, Mapping mapping = Mapping::Dome, int width = 256, int height = 64);

}  // namespace tv::SkyTextures
