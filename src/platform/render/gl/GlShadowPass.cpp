#include "platform/render/gl/GlShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"

namespace tv {

GlShadowPass::~GlShadowPass() {
  GlFree(GlObject::Texture, texture_);
  GlFree(GlObject::Framebuffer, fbo_);
}

bool GlShadowPass::EnsureMap(int size) {
  if (size_ == size) return true;
  if (!texture_) GlMake(GlObject::Texture, texture_);
  if (!fbo_) GlMake(GlObject::Framebuffer, fbo_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits: about 3 mm steps over the box, and half the memory to clear and read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Hard shadows: one depth comparison per pixel, no filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
#ifdef __EMSCRIPTEN__
  const GLenum none = GL_NONE;  // OpenGL ES names the buffers as a list
  glDrawBuffers(1, &none);
#else
  glDrawBuffer(GL_NONE);
#endif
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("renderer: the shadow map cannot be drawn into; shadows stay off");
    return false;
  }
  size_ = size;
  filtered_ = false;
  return true;
}

void GlShadowPass::Draw(RenderWorld& world, const std::vector<Camera*>& cameras, const Camera* mainCam) {
  GlFrameState::Shadow& shadow = frame_.shadow;
  shadow.drawn = false;
  shadow.matrix = Matrix4x4::identity();
  const Light* sun = FindSun(world);
  // A sun below a fifth of daylight's (dusk, the moon) casts no shadow worth the pass.
  if (!world.quality().shadows || !mainCam || !sun || sun->intensity < 0.15f) return;
  const int level = world.quality().level;
  // Clearing and filling the map is paid every frame: the middle level's has a quarter
  // of the high level's texels (about 12 cm each over the chase view's reach).
  const int size = level >= 3 ? 2048 : level >= 2 ? 1024 : 512;
  if (!EnsureMap(size)) return;
  shadow.texture = texture_;
  // The high levels soften the edge: their map's comparison is filtered, a 2 x 2 blend
  // in one fetch (four taps of it cost a software rasteriser 8 ms a frame); below them
  // one nearest comparison.
  const bool filtered = level >= 2;
  if (filtered != filtered_) {
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filtered_ = filtered;
  }

  // An orthographic box along the sunlight around the part of the view nearest the camera.
  const float shadowReach =
      world.quality().shadowDistance > 0 ? world.quality().shadowDistance : (level >= 2 ? 80.0f : 50.0f);
  const float radius = shadowReach * 0.5f;
  const float depthRange = radius + 150.0f;  // casters far up-sun still reach the box
  const Vector3 camPos = mainCam->transform().position();
  const Vector3 centre = camPos + mainCam->transform().forward() * radius;
  const Vector3 f = sun->transform().forward().normalized();
  const Vector3 upRef = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 r = Vector3::Cross(upRef, f).normalized();
  const Vector3 u = Vector3::Cross(f, r);
  const float texel = 2 * radius / static_cast<float>(size);
  // Snapped to whole texels so edges do not crawl as the camera moves.
  const float cx = std::floor(Vector3::Dot(centre, r) / texel) * texel;
  const float cy = std::floor(Vector3::Dot(centre, u) / texel) * texel;
  const float cz = Vector3::Dot(centre, f);
  Matrix4x4 lvp = Matrix4x4::identity();
  const Vector3 rows[3] = {r * (1 / radius), u * (1 / radius), f * (1 / depthRange)};
  const float offs[3] = {-cx / radius, -cy / radius, -cz / depthRange};
  for (int i = 0; i < 3; ++i) {
    lvp.at(i, 0) = rows[i].x;
    lvp.at(i, 1) = rows[i].y;
    lvp.at(i, 2) = rows[i].z;
    lvp.at(i, 3) = offs[i];
  }
  Matrix4x4 bias = Matrix4x4::identity();
  for (int i = 0; i < 3; ++i) {
    bias.at(i, i) = 0.5f;
    bias.at(i, 3) = 0.5f;
  }
  shadow.matrix = bias * lvp;
  shadow.texel = radius / (static_cast<float>(size) * depthRange);

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // single-sided meshes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(programs_.depth);
  glUniformMatrix4fv(programs_.depthLightViewProj, 1, GL_FALSE, lvp.data());

  // What the main camera draws casts, and what cameras riding on it draw (a cockpit over the view).
  uint32_t casterMask = mainCam->cullingMask;
  for (const Camera* c : cameras)
    if (!c->targetTexture && c->transform().parent() == &mainCam->transform()) casterMask |= c->cullingMask;
  const float reach = radius * 1.8f;
  casters_.clear();
  found_.clear();
  for (const MeshRenderer* rend : world.renderers.items) {
    if (!rend->castShadows || (casterMask & Layers::Mask(rend->gameObject().layer())) == 0) continue;
    const MeshFilter* filter = rend->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const Bounds b = rend->bounds();
    const Vector3 d = b.center - centre;
    const float extent = b.extents.magnitude();
    // Left out: what lies beside the map's square, and what is under about a texel
    // across (a dial, a hub), whose shadow would be a speck.
    if (d.magnitude() > reach + extent || std::fabs(Vector3::Dot(d, r)) > radius + extent ||
        std::fabs(Vector3::Dot(d, u)) > radius + extent || extent < 1.5f * texel)
      continue;
    const GlMesh* gm = res_.Mesh(filter->sharedMesh);
    if (!gm) continue;
    uint32_t total = 0;
    for (const GlMesh::Range& range : gm->submeshes) total = std::max(total, range.first + range.count);
    if (total == 0) continue;
    // Depth needs only the position: the normal matrix is left zero.
    GlInstance in{};
    std::memcpy(in.model, rend->transform().localToWorldMatrix().data(), sizeof in.model);
    casters_.push_back({gm, total, static_cast<uint32_t>(found_.size())});
    found_.push_back(in);
  }
  // Depth is order-free: casters of one mesh go in one call.
  std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) {
    return reinterpret_cast<uintptr_t>(a.mesh) < reinterpret_cast<uintptr_t>(b.mesh);
  });
  batches_.clear();
  upload_.clear();
  for (size_t i = 0; i < casters_.size(); ++i) {
    if (batches_.empty() || casters_[batches_.back().caster].mesh != casters_[i].mesh)
      batches_.push_back({i, static_cast<uint32_t>(upload_.size()), 0});
    upload_.push_back(found_[casters_[i].instance]);
    ++batches_.back().instances;
  }
  instanceBuffer_.Upload(upload_);
  GlFrameStats::Counts& counts = stats_.counts;
  for (const Batch& bt : batches_) {
    const Caster& c = casters_[bt.caster];
    glBindVertexArray(c.mesh->vao);
    instanceBuffer_.Point(bt.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(bt.instances));
    ++counts.drawCalls;
    counts.instances += static_cast<int>(bt.instances);
    counts.triangles += static_cast<int64_t>(c.count / 3) * bt.instances;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  shadow.drawn = true;
  counts.shadows = true;
}

}  // namespace tv
