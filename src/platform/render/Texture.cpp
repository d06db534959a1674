/*
 * Stores colours as bytes and reads them back as floats, singly or blended between four texels.
 * Solid and Generate build on the constructor and SetPixel, and Sample takes its texels through
 * GetPixel. Writes outside the picture are dropped, while reads outside it give the nearest edge
 * texel.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv {

namespace {
uint32_t NextTextureId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
// Rounds to the nearest step, so 0.5 becomes 128; values outside 0..1 are clamped first.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel to read. Every byte starts at 255, which
// is opaque white.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Solid(Color c, std::string name) {
  auto t = std::make_shared<Texture>(1, 1, std::move(name));
  t->SetPixel(0, 0, c);
  return t;
}

std::shared_ptr<Texture> Texture::Generate(int width, int height, const std::function<Color(float, float)>& f,
                                           std::string name) {
  auto t = std::make_shared<Texture>(width, height, std::move(name));
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x)
      t->SetPixel(x, y, f((x + 0.5f) / static_cast<float>(t->width()), (y + 0.5f) / static_cast<float>(t->height())));
  return t;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  // Counts once per pixel written; a write outside the picture returns earlier and leaves the
  // version alone.
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Texture::Sample(float u, float v) const {
  if (wrap == TextureWrap::Repeat) {
    u -= std::floor(u);
    v -= std::floor(v);
  } else {
    u = Mathf::Clamp01(u);
    v = Mathf::Clamp01(v);
  }
  // Texel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an even
  // mix of texels 1 and 2.
  const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    if (wrap == TextureWrap::Repeat) {
      // The % of a negative number is negative in C++, so the width is added: with width 4, x = -1
      // becomes 3, which joins the left edge to the right.
      x = ((x % width_) + width_) % width_;
      y = ((y % height_) + height_) % height_;
    }
    return GetPixel(x, y);
  };
  const Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  const Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

}  // namespace tv
