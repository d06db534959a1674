// The sun's shadow map: the depth of what casts, seen along the sunlight, in an
// orthographic box around the part of the main camera's view nearest to it. It leaves
// the map, its matrix and whether it was drawn in the frame's state for the passes after.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlShadowPass {
 public:
  GlShadowPass(GlResources& res, GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats,
               GlInstanceBuffer& instances)
      : res_(res), programs_(programs), frame_(frame), stats_(stats), instanceBuffer_(instances) {}
  ~GlShadowPass();
  GlShadowPass(const GlShadowPass&) = delete;
  GlShadowPass& operator=(const GlShadowPass&) = delete;

  // Nothing when the quality has shadows off, there is no main camera (the front-most
  // screen camera that draws the world) or the sun is too faint to cast.
  void Draw(RenderWorld& world, const std::vector<Camera*>& cameras, const Camera* mainCam);

 private:
  // Whether the map's texture is there at `size`; made when not.
  bool EnsureMap(int size);

  GlResources& res_;
  GlPrograms& programs_;
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlInstanceBuffer& instanceBuffer_;
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
  bool filtered_ = false;  // the map's sampler filters its comparisons
  struct Caster {
    const GlMesh* mesh;
    uint32_t count;  // indices: every sub-mesh
    uint32_t instance;
  };
  // The casters of one mesh, drawn by one call.
  struct Batch {
    size_t caster;  // its first
    uint32_t firstInstance, instances;
  };
  // Per-frame scratch, kept to avoid allocation.
  std::vector<Caster> casters_;
  std::vector<GlInstance> found_, upload_;  // as found, in batch order
  std::vector<Batch> batches_;
};

}  // namespace tv
