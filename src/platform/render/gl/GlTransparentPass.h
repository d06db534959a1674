// The blended part of a camera's drawing, over its opaque geometry and sky:
// transparent meshes back to front, then billboards (3D text, particles and lens flares).
#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/render/ParticleQuads.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlMeshDraws.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/TextGeometry.h"

namespace tv {

class GlTransparentPass {
 public:
  GlTransparentPass(GlResources& res, GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats,
                    GlMeshDraws& meshes);
  ~GlTransparentPass();
  GlTransparentPass(const GlTransparentPass&) = delete;
  GlTransparentPass& operator=(const GlTransparentPass&) = delete;

  void Draw(RenderWorld& world, const Camera& cam, Vector3 camPos);

 private:
  static constexpr float kGlareMinPixels = 8;      // a glow's least radius at 720 pixels high
  static constexpr float kGlareMaxPixels = 110;    // and its largest
  static constexpr float kGlareScale = 3;           // the glow's quad over its core (the shader's third)
  static constexpr float kGlareFullDistance = 150;  // m, glows dim beyond it
  void DrawBillboards(RenderWorld& world, const Camera& cam, Vector3 camPos);
  // Each camera's motion between the frames it was drawn in, for streaks.
  Vector3 CameraVelocity(RenderWorld& world, const Camera& cam, Vector3 camPos);
  struct CameraMotion {
    Vector3 position, velocity;
    double time = -1;  // game s when last drawn
  };
  std::unordered_map<const Camera*, CameraMotion> cameraMotion_;

  GlResources& res_;
  GlPrograms& programs_;
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlMeshDraws& meshes_;
  struct BillboardVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct BillboardBatch {
    uint32_t first, count;
    float mode;  // 0 soft disc, 1 texture, 2 solid
    bool glow, additive, depthWrite, cull;
    GLuint texture;
  };
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;  // bytes
  // Per-frame scratch, kept to avoid allocation.
  std::vector<BillboardVertex> verts_;
  std::vector<BillboardBatch> batches_;
  std::vector<ParticleQuad> quads_;
  TextLayout textLayout_;
};

}  // namespace tv
