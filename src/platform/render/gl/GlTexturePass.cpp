/*
 * Keeps one GPU picture per target texture, matched by texture id, and holds the texture itself
 * only weakly so that it can die. A camera's drawing goes between Bind and Finish; Sweep releases
 * the pictures of textures that have expired.
 */
#include "platform/render/gl/GlTexturePass.h"

#include <algorithm>

namespace tv {

GlTexturePass::~GlTexturePass() {
  for (RenderTarget& rt : targets_) rt.target.Release();
}

const GlTarget* GlTexturePass::Bind(const Camera& cam) {
  const auto& rt = cam.targetTexture;
  if (!rt || !rt->texture || rt->width <= 0 || rt->height <= 0) return nullptr;
  auto it = std::find_if(targets_.begin(), targets_.end(),
                         [&](const RenderTarget& t) { return t.textureId == rt->texture->id(); });
  if (it == targets_.end()) {
    targets_.push_back({rt->texture->id(), rt->texture, {}});
    it = targets_.end() - 1;
  }
  if (!it->target.Ensure(rt->width, rt->height)) return nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, it->target.fbo);
  // Points into targets_: a later Bind that adds a picture, or a Sweep, can invalidate it, so it
  // must be used before either.
  return &it->target;
}

void GlTexturePass::Finish(const Camera& cam, const GlTarget& target) {
  const auto& rt = cam.targetTexture;
  // The CPU copy is what the game reads; the GPU copy is what materials sample.
  Texture& tex = *rt->texture;
  // glReadPixels writes width x height x 4 bytes, so the sizes must agree; it reads the bound
  // framebuffer, which must still be Bind's.
  if (rt->readBack && tex.width() == rt->width && tex.height() == rt->height) {
    std::vector<uint8_t>& px = tex.mutablePixels();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, rt->width, rt->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  res_.AliasTexture(rt->texture, target.color, rt->width, rt->height);
}

void GlTexturePass::Sweep() {
  std::erase_if(targets_, [](RenderTarget& t) {
    if (!t.texture.expired()) return false;
    t.target.Release();
    return true;
  });
}

}  // namespace tv
