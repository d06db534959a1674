/*
 * Computes the palette pixel by pixel from each pixel's u and v, so no image file is needed.
 */
#include "scene/garage/SkinPalette.h"

#include <algorithm>
#include <cmath>

namespace tv::scene {

TexturePtr MakeSkinPalette() {
  static const Color tones[] = {{1.0f, 0.87f, 0.77f, 1}, {0.96f, 0.76f, 0.62f, 1}, {0.87f, 0.56f, 0.45f, 1},
                                {0.68f, 0.44f, 0.32f, 1}, {0.45f, 0.28f, 0.2f, 1},  {0.28f, 0.17f, 0.12f, 1}};
  constexpr int kTones = 6;
  return Texture::Generate(256, 256, [](float u, float v) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.49f) return Color(0, 0, 0, 0);
    const float t = std::clamp(u, 0.0f, 1.0f) * (kTones - 1);
    // Six tones leave five gaps: u = 0.5 gives t = 2.5, an even mix of tones 2 and 3. Capping i at
    // 4 keeps tones[i + 1] inside the table.
    const int i = std::min(static_cast<int>(t), kTones - 2);
    const float f = t - static_cast<float>(i);
    const Color& a = tones[i];
    const Color& b = tones[i + 1];
    // Runs from 0.8 to 1.1, so pale channels would pass 1 near the top without the min below.
    const float light = 0.8f + 0.3f * v;
    Color c{std::min(1.0f, (a.r + (b.r - a.r) * f) * light), std::min(1.0f, (a.g + (b.g - a.g) * f) * light),
            std::min(1.0f, (a.b + (b.b - a.b) * f) * light), 1};
    if (r > 0.46f) c.a = 0.5f;  // the rim: shown, never picked
    return c;
  }, "SkinPalette");
}

}  // namespace tv::scene
