// A 2D texture kept as RGBA8 pixels on the CPU; a drawing backend uploads it and
// uploads again whenever `version()` changes. Textures are shared (std::shared_ptr).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math/Color.h"

namespace tv {

enum class TextureWrap : uint8_t { Repeat, Clamp };
enum class TextureFilter : uint8_t { Nearest, Linear };

class Texture {
 public:
  Texture(int width, int height, std::string name = {});

  static std::shared_ptr<Texture> Solid(Color c, std::string name = {});
  // Fills every pixel from a function of its texel centre in 0..1 (u right, v up).
  static std::shared_ptr<Texture> Generate(int width, int height, const std::function<Color(float u, float v)>& f,
                                           std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Rows from the bottom up, 4 bytes per pixel.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  // Bilinear sample at u, v in 0..1 with the texture's wrap mode.
  Color Sample(float u, float v) const;

  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Linear;
  bool mipmaps = true;
  // Between mip levels: blend the two nearest (smooth) or read the nearest only, half
  // the texel reads, for wide low-contrast surfaces such as tarmac.
  bool blendMips = true;
  uint64_t version() const { return version_; }
  uint32_t id() const { return id_; }  // unique per texture, for backends' caches

 private:
  int width_, height_;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint32_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tv
