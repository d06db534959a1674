// A camera's meshes: which renderers it sees (culled by the frustum and by their size
// on screen), sorted into opaque draws by material and transparent ones back to front,
// and drawn in instanced batches with the program their features need. The opaque,
// backdrop and transparent passes draw from what it collected.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlMeshDraws {
 public:
  GlMeshDraws(GlResources& res, GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats,
              GlInstanceBuffer& instances)
      : res_(res), programs_(programs), frame_(frame), stats_(stats), instanceBuffer_(instances) {}

  void StartFrame() { unflushed_ = {}; }
  void Collect(RenderWorld& world, const Camera& cam, int targetW, int targetH, Vector3 camPos);
  // Opaque draws go in batches, near to far, handed to the driver in pieces as they are sent.
  void DrawOpaque() { DrawItems(opaque_, true); }
  // Back to front one by one: a batch would blend its copies in the wrong order.
  void DrawTransparent() { DrawItems(transparent_, false); }
  // Keeps this camera's collected draws aside while another camera's are collected and
  // drawn, and brings them back.
  void SetAside();
  void TakeBack();

 private:
  struct MaterialParams {
    Color color, emission, spec;
    float gloss = 0.5f, blend = 0;
    float sheen = 0;  // 0..1
    GLuint tex = 0, tex2 = 0;
    float lit = 1, fog = 1, receiveShadows = 1, twoTextures = 0;
    bool textured = false;  // has a first texture: without one, nothing is sampled
  };
  struct DrawItem {
    uint64_t key;    // opaque: queue, material, mesh; transparent: queue only
    float distance;  // m from the camera, for back-to-front order
    const GlMesh* mesh;
    uint32_t first, count;
    const Material* material;
    const PropertyBlock* block;
    const MeshRenderer* renderer;
    uint32_t instance;    // index in instances_
    uint32_t blockGroup;  // 0 without a block; equal for blocks with equal values
    bool flips;           // mirrored transform: the winding turns around
  };
  // A run of draw items drawn by one instanced call.
  struct Batch {
    size_t item;            // its first item
    uint32_t firstInstance, instances;
    Bounds bounds;          // of all its copies
    float order;            // opaque: the far side of the bounds from the camera
  };
  void DrawItems(const std::vector<DrawItem>& items, bool batch);
  // A software driver runs the draw calls' vertex work and binning on this thread and
  // starts its own threads on the pixels only at a flush: the opaque geometry is
  // flushed in pieces as it is sent, so they fill in the first pieces while the rest
  // is still being sent instead of idling until the frame is handed over. Each piece
  // costs the driver a load and a store of the picture's tiles, so pieces are large.
  void HandOverIfDue(int64_t triangles);
  static constexpr int kHandOverDraws = 80;
  static constexpr int64_t kHandOverTriangles = 12000;
  struct Unflushed {
    int draws = 0;
    int64_t triangles = 0;
  };
  Unflushed unflushed_;  // sent since the last hand-over
  uint32_t BlockGroup(const PropertyBlock* block);
  static auto BatchState(const DrawItem& d);
  void ResolveMaterial(const Material& m, const PropertyBlock* b, MaterialParams& out);

  GlResources& res_;
  GlPrograms& programs_;
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlInstanceBuffer& instanceBuffer_;

  // Per-frame scratch, kept to avoid allocation.
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<GlInstance> instances_;       // one per visible renderer
  std::vector<Bounds> instanceBounds_;      // world bounds, by instance
  std::vector<GlInstance> instanceUpload_;  // in batch order, as the buffer gets them
  std::vector<Batch> batches_;
  std::vector<const PropertyBlock*> blockGroups_;  // the first block of each group
  uint32_t ungroupedBlocks_ = 0;
  // The draws set aside, and their count of ungrouped blocks.
  std::vector<DrawItem> keptOpaque_, keptTransparent_;
  std::vector<GlInstance> keptInstances_;
  std::vector<Bounds> keptInstanceBounds_;
  std::vector<const PropertyBlock*> keptBlockGroups_;
  uint32_t keptUngrouped_ = 0;
};

}  // namespace tv
