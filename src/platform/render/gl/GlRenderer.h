// The OpenGL 3.3 drawing backend. Each frame: a sun shadow map (when quality asks
// for shadows), then every camera in depth order (cameras with a target texture
// first, so the screen sees this frame's picture), each with its viewport, clear,
// culling mask and frustum test, opaque geometry sorted by material, then text,
// transparent geometry back to front, particles and lens flares, each graded by the
// post-processing volumes as it is drawn. Present finishes a view drawn off-screen
// (edge smoothing, or the scale-up of a view drawn smaller), draws the interface list
// on top, shows the frame and keeps it for screenshots.
//
//   std::string error;
//   auto gl = GlRenderer::Create(window, &error);   // the window's context is current
//   renderWorld.SetBackend(std::move(gl));
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlSurface.h"
#include "platform/render/gl/TextGeometry.h"

namespace tv {

class GlRenderer : public RenderBackend {
 public:
  // Null (with the reason in `error`) when the context lacks OpenGL 3.3 or a program fails.
  static std::unique_ptr<GlRenderer> Create(GlSurface& surface, std::string* error);
  ~GlRenderer() override;

  void DrawFrame(RenderWorld& world) override;
  void Present(RenderWorld& world) override;
  bool SaveScreenshot(const std::string& path) override;
  int width() const override { return surface_.drawableWidth(); }
  int height() const override { return surface_.drawableHeight(); }

  // The last presented frame, rows from the bottom up; false before the first frame,
  // and after the swap of a frame drawn straight into the window.
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int& w, int& h);

  struct Stats {
    int cameras = 0;
    int drawCalls = 0;     // mesh batches, sky, billboards and interface batches
    int instances = 0;     // mesh copies drawn by the mesh batches, the shadow map's included
    int culled = 0;        // renderers left out by the frustum test
    int64_t triangles = 0; // sent by the mesh batches, the shadow map's included
    int pointLights = 0;   // used by the last camera
    bool shadows = false;  // a shadow map was drawn
    int handOvers = 0;     // pieces of the opaque geometry flushed to the driver while it was sent
  };
  const Stats& stats() const { return stats_; }
  // Off for benchmarks that time submission alone: Present then skips the swap.
  bool swapOnPresent = true;
  // On, Present only flushes and the swap comes in the next frame (at the start of its
  // drawing, or in its Present when its cameras draw off-screen), so the game's
  // update runs while a software driver's threads still fill the last frame in (one
  // frame shown late at most). Off, Present swaps at once.
  bool swapLate = true;
  // Shows a frame whose swap was left for later; nothing when none is waiting.
  void FinishSwap();
  // On, frames are drawn off-screen and copied to the window, so the last one can be
  // read after its swap (screenshots, tests); off, they go straight into the window.
  bool keepLastFrame = true;

  // On, the driver is waited for (glFinish) after each pass of a frame and the wait is
  // added to that pass: where the time goes, at the price of the overlap. For measuring.
  bool timePasses = false;
  enum Pass { kPassGame, kPassSwap, kPassShadow, kPassOpaque, kPassSky, kPassTransparent, kPassGrade, kPassUi, kPasses };
  static constexpr const char* kPassNames[kPasses] = {"game", "swap", "shadow", "opaque", "sky", "transparent", "grade", "ui"};
  // Draw calls, renderers culled and triangles sent per frame, averaged, while passes are timed.
  double DrawsPerFrame() const { return frames_ ? drawTotals_[0] / static_cast<double>(frames_) : 0; }
  double CulledPerFrame() const { return frames_ ? drawTotals_[1] / static_cast<double>(frames_) : 0; }
  double TrianglesPerFrame() const { return frames_ ? drawTotals_[2] / static_cast<double>(frames_) : 0; }
  // ms per frame of each pass, averaged over the frames drawn so far. "game" is the
  // update before the drawing, "ui" the interface's layout after it and its drawing.
  std::array<double, kPasses> PassTimes() const;

 private:
  explicit GlRenderer(GlSurface& surface) : surface_(surface) {}
  bool Init(std::string* error);

  // Mesh programs are built per feature set: a software rasteriser pays for every
  // branch, so features that are off are left out, not skipped.
  enum MeshFeature {
    kLit = 1,
    kShadows = 2,
    kFog = 4,
    kTwoTextures = 8,
    kTextured = 16,
    kSpecular = 32,
    kFogExp = 64,         // exponential fog (else linear)
    kVertexColors = 128,  // the mesh has colours other than white
    kLampShift = 8,       // bits 8..10: how many lamps reach the batch (0..4)
    kSoftShadows = 2048,  // the sun's shadow edge filtered over four taps (the high levels)
    kVignette = 4096,     // the grade darkens the corners
    kGrade = 8192,        // the grade's colour map is not the identity
    kSheen = 16384,       // a paint's rim highlight, by the view
  };
  static constexpr int kMaxLamps = 4;
  struct MeshProgram {
    GLuint id = 0;
    GLint lamps = -1, color = -1, emission = -1, spec = -1, blend = -1, sheen = -1;
  };
  struct SkyProgram {
    GLuint id = 0;
    GLint invViewProj = -1, blends = -1, tint = -1, textures = -1, sun = -1;
  };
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
  struct BillboardVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct BillboardBatch {
    uint32_t first, count;
    float mode;  // 0 soft disc, 1 texture, 2 solid
    bool glow, additive, depthWrite, cull;
    GLuint texture;
  };

  // Frame
  // What of a camera's drawing a call does: all of it, or one of the three steps that
  // put an overlay riding on the camera (a cockpit) in front of it. The overlay's
  // opaque part goes first, in the nearest sliver of the depth range, so the world
  // behind it is rejected by the depth test before any of its pixels are shaded; its
  // blended part comes last, over the world.
  enum class CameraStep { Whole, OverlayOpaque, BehindOverlay, OverlayBlended };
  void DrawCamera(RenderWorld& world, const Camera& cam, int targetW, int targetH, CameraStep step = CameraStep::Whole);
  // The screen camera an overlay drawn first can sit in front of: same rect, clears
  // only depth, rides on `main`.
  static bool IsOverlayOf(const Camera& overlay, const Camera& main);
  // A backdrop camera's opaque objects, drawn in the middle of the camera it is behind,
  // after that one's opaque objects and before its blended ones, into the pixels they
  // left empty; that camera's collected draws and frame block are restored after.
  void DrawBackdrop(RenderWorld& world, const Camera& front, const Matrix4x4& frontViewProj, Vector3 frontPos,
                    int targetW, int targetH);
  // The blended part of a camera's drawing: transparent meshes back to front, then billboards.
  void DrawBlended(RenderWorld& world, const Camera& cam, Vector3 camPos);
  void UploadFrameBlock(RenderWorld& world, const Camera& cam, const Matrix4x4& viewProj, Vector3 camPos, int targetW,
                        int targetH);
  void DrawSky(RenderWorld& world, const Matrix4x4& viewProj, const Camera& cam);
  void CollectDraws(RenderWorld& world, const Camera& cam, int targetW, int targetH, Vector3 camPos);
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
  struct Lamp;
  static bool LampReaches(const Lamp& lamp, const Bounds& b);
  void UploadInstances();
  void ResolveMaterial(const Material& m, const PropertyBlock* b, MaterialParams& out);
  void DrawBillboards(RenderWorld& world, const Camera& cam, Vector3 camPos);
  void DrawShadowMap(RenderWorld& world, const Camera* mainCam, int screenW, int screenH);
  // The 3D view drawn off-screen (sw x sh) into `finished` (w x h): its edges smoothed
  // at its own size when asked, then scaled up when it was drawn smaller.
  void FinishView(GLuint finished, int w, int h, int sw, int sh, bool smoothEdges);
  // The background of a cleared screen camera under a vignette: after the opaque
  // geometry, where it left the far plane.
  void DrawBackground(Color graded);
  // `c` through the frame's grade, without the vignette; clamped to 0..1.
  Color GradedColor(Color c) const;
  void DrawUi(const UiDrawList& ui, int w, int h);
  const Light* FindSun(RenderWorld& world) const;

  GlSurface& surface_;
  std::unique_ptr<GlResources> res_;
  const MeshProgram* MeshVariant(int features);
  // The sky's variants: textured or not, with or without the sun's glow in view, the
  // grade's colour map and a vignette.
  const SkyProgram* SkyVariant(bool textured, bool sunInView, bool grade, bool vignette);
  std::unordered_map<int, MeshProgram> meshVariants_;
  SkyProgram skyVariants_[16];
  GLuint depthProgram_ = 0, uiProgram_ = 0, uiPlainProgram_ = 0, edgesProgram_ = 0, backgroundProgram_ = 0;
  GLuint billboardPrograms_[2] = {};  // without, with a vignette
  GLint depthLightViewProj_ = -1, backgroundColor_ = -1;
  // The frame's grade (rgb' = rows · rgb + w, three rows) and vignette strength 0..1;
  // the cameras drawing into textures leave theirs to the screen that shows them.
  std::array<float, 12> gradeRows_{};
  float vignette_ = 0;
  bool gradeThisCamera_ = false, vignetteThisCamera_ = false;
  bool fogThisCamera_ = false, expFogThisCamera_ = false;
  Vector3 camPos_;  // the camera being drawn
  bool specularThisFrame_ = false;  // highlights are for the levels above the lowest
  GLint billboardModes_[2] = {-1, -1};
  GLint uiScreen_ = -1, uiPlainScreen_ = -1;
  GLuint frameUbo_ = 0, emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  GLuint billboardVao_ = 0, billboardVbo_ = 0;
  size_t billboardCapacity_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  Matrix4x4 shadowMatrix_ = Matrix4x4::identity();
  float shadowTexel_ = 0;
  bool shadowsThisFrame_ = false;
  uint32_t shadowCasterMask_ = 0;  // layers whose renderers cast this frame
  bool softShadowsThisFrame_ = false;
  bool shadowFiltered_ = false;  // the map's sampler filters its comparisons

  GlTarget scene_;  // drawn into when edge smoothing or a scale-up follows
  GlTarget frame_;  // the finished frame when it is kept: what is shown and saved
  bool windowHasDepth_ = false;
  bool DrawsToWindow() const { return !keepLastFrame && windowHasDepth_; }
  bool drawnToWindow_ = false;  // the last frame went into the window's back buffer
  bool frameDrawn_ = false;     // drawn and not yet presented
  // A view drawn off-screen whose finishing pass into the window waits for Present.
  struct ViewToFinish {
    bool pending = false;
    GLuint finished = 0;
    int w = 0, h = 0, sw = 0, sh = 0;
    bool smoothEdges = false;
  };
  ViewToFinish viewToFinish_;
  bool swapped_ = false;        // the last frame has been swapped to the screen
  bool swapPending_ = false;    // presented, its swap left for the next frame
  struct RenderTarget {
    uint32_t textureId;
    std::weak_ptr<Texture> texture;
    GlTarget target;
  };
  std::vector<RenderTarget> renderTargets_;
  bool haveFrame_ = false;

  // Per-frame scratch, kept to avoid allocation.
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<GlInstance> instances_;       // one per visible renderer
  std::vector<Bounds> instanceBounds_;      // world bounds, by instance
  std::vector<GlInstance> instanceUpload_;  // in batch order, as the buffer gets them
  std::vector<Batch> batches_;
  std::vector<const PropertyBlock*> blockGroups_;  // the first block of each group
  uint32_t ungroupedBlocks_ = 0;
  struct ShadowCaster {
    const GlMesh* mesh;
    uint32_t count;  // indices: every sub-mesh
    uint32_t instance;
  };
  std::vector<ShadowCaster> casters_;
  std::vector<Camera*> cameras_;
  // This frame's deferred backdrop and the camera it is drawn behind (both or neither).
  const Camera* backdrop_ = nullptr;
  const Camera* backdropFront_ = nullptr;
  // The front camera's draws, kept aside while the backdrop's are collected.
  std::vector<DrawItem> keptOpaque_, keptTransparent_;
  std::vector<GlInstance> keptInstances_;
  std::vector<Bounds> keptInstanceBounds_;
  std::vector<const PropertyBlock*> keptBlockGroups_;
  std::vector<const Light*> pointLights_;
  // The frame's lamps, by pointLights_: the values their batches' uniforms get
  // (position and range, colour and spot flag, direction and cosine of the half
  // cone) and what the test of whether one reaches a batch needs, worked out once.
  struct Lamp {
    std::array<float, 12> uniforms;
    Vector3 position, axis;
    float range, cosHalfCone, sinHalfCone;
    bool spot;
  };
  std::vector<Lamp> lamps_;
  std::vector<BillboardVertex> billboardVerts_;
  std::vector<BillboardBatch> billboardBatches_;
  TextLayout textLayout_;
  std::vector<uint8_t> readback_;
  uint64_t frames_ = 0;
  Stats stats_;
  void EndPass(Pass pass);
  void ShowLastFrame();  // the swap left for this frame, and its time
  std::array<double, kPasses> passMs_{};
  std::array<double, 3> drawTotals_{};  // draw calls, culled, triangles
  double passClock_ = -1;  // ms, when the last timed pass ended
};

}  // namespace tv
