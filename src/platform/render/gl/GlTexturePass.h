// Cameras that draw into a texture (the rear-view mirror, the screens): each gets a
// picture of its own, made or resized as its texture asks, which materials then sample
// in place of the texture's pixels; the pixels are read back only when the game reads them.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlTexturePass {
 public:
  explicit GlTexturePass(GlResources& res) : res_(res) {}
  ~GlTexturePass();
  GlTexturePass(const GlTexturePass&) = delete;
  GlTexturePass& operator=(const GlTexturePass&) = delete;

  // The camera's picture, bound to draw into; null when its texture cannot take one.
  const GlTarget* Bind(const Camera& cam);
  // The picture drawn: its texture samples it, and gets its pixels when it reads back.
  void Finish(const Camera& cam, const GlTarget& target);
  // Frees the pictures whose texture is gone.
  void Sweep();

 private:
  GlResources& res_;
  struct RenderTarget {
    uint32_t textureId;
    std::weak_ptr<Texture> texture;
    GlTarget target;
  };
  std::vector<RenderTarget> targets_;
};

}  // namespace tv
