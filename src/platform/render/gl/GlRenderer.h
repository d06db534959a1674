// The OpenGL 3.3 drawing backend. Each frame: a sun shadow map (when quality asks
// for shadows), then every camera in depth order (cameras with a target texture
// first, so the screen sees this frame's picture), each with its viewport, clear,
// culling mask and frustum test, opaque geometry sorted by material, a backdrop camera
// behind it, the sky, then transparent geometry back to front, text, particles and
// lens flares, each graded by the post-processing volumes as it is drawn. Present
// finishes a view drawn off-screen (edge smoothing, or the scale-up of a view drawn
// smaller), draws the interface list on top, shows the frame and keeps it for
// screenshots. Each of those is a pass of its own (Gl*Pass); the renderer orders them,
// and they share the program cache, the frame's state and its statistics.
//
//   std::string error;
//   auto gl = GlRenderer::Create(window, &error);   // the window's context is current
//   renderWorld.SetBackend(std::move(gl));
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlSurface.h"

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

  const GlFrameStats::Counts& stats() const { return stats_.counts; }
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
  void TimePasses(bool on) { stats_.timed = on; }
  static constexpr int kPasses = GlFrameStats::kPasses;
  static constexpr const char* const* kPassNames = GlFrameStats::kPassNames;
  // Draw calls, renderers culled and triangles sent per frame, averaged, while passes are timed.
  double DrawsPerFrame() const { return stats_.DrawsPerFrame(); }
  double CulledPerFrame() const { return stats_.CulledPerFrame(); }
  double TrianglesPerFrame() const { return stats_.TrianglesPerFrame(); }
  // ms per frame of each pass, averaged over the frames drawn so far. "game" is the
  // update before the drawing, "ui" the interface's layout after it and its drawing.
  std::array<double, kPasses> PassTimes() const { return stats_.PassTimes(); }

 private:
  explicit GlRenderer(GlSurface& surface);
  bool Init(std::string* error);

  // What of a camera's drawing a call does: all of it, or one of the three steps that
  // put an overlay riding on the camera (a cockpit) in front of it. The overlay's
  // opaque part goes first, in the nearest sliver of the depth range, so the world
  // behind it is rejected by the depth test before any of its pixels are shaded; its
  // blended part comes last, over the world.
  enum class CameraStep { Whole, OverlayOpaque, BehindOverlay, OverlayBlended };
  // The camera's viewport and clear, then its passes in order: opaque, the backdrop
  // behind it, sky, transparent.
  void DrawCamera(RenderWorld& world, const Camera& cam, int targetW, int targetH, CameraStep step = CameraStep::Whole);
  // The screen camera an overlay drawn first can sit in front of: same rect, clears
  // only depth, rides on `main`.
  static bool IsOverlayOf(const Camera& overlay, const Camera& main);
  void ShowLastFrame();  // the swap left for this frame, and its time

  GlSurface& surface_;
  GlFrameStats stats_;
  // The passes and what they share, made once the context is known to be able.
  struct Passes;
  std::unique_ptr<Passes> passes_;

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
  bool haveFrame_ = false;

  std::vector<Camera*> cameras_;  // this frame's, in drawing order
  // This frame's deferred backdrop and the camera it is drawn behind (both or neither).
  const Camera* backdrop_ = nullptr;
  const Camera* backdropFront_ = nullptr;
  std::vector<uint8_t> readback_;
};

}  // namespace tv
