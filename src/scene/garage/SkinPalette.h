// The skin palette picture: 256 by 256 pixels, a disc of skin tones from pale to dark
// (left to right) and from shaded to bright (bottom to top); everything outside the
// disc is transparent, its rim half transparent.
#pragma once

#include "platform/render/Texture.h"

namespace tv::scene {

TexturePtr MakeSkinPalette();

}  // namespace tv::scene
