// The frame's statistics every pass adds to: what was drawn this frame and, while
// passes are timed, where each frame's time went, averaged over the frames so far.
#pragma once

#include <array>
#include <cstdint>

namespace tv {

class GlFrameStats {
 public:
  struct Counts {
    int cameras = 0;
    int drawCalls = 0;     // mesh batches, sky, billboards and interface batches
    int instances = 0;     // mesh copies drawn by the mesh batches, the shadow map's included
    int culled = 0;        // renderers left out by the frustum test
    int64_t triangles = 0; // sent by the mesh batches, the shadow map's included
    int pointLights = 0;   // used by the last camera
    bool shadows = false;  // a shadow map was drawn
    int handOvers = 0;     // pieces of the opaque geometry flushed to the driver while it was sent
  };
  enum Pass { kPassGame, kPassSwap, kPassShadow, kPassOpaque, kPassSky, kPassTransparent, kPassGrade, kPassUi, kPasses };
  static constexpr const char* kPassNames[kPasses] = {"game", "swap", "shadow", "opaque", "sky", "transparent", "grade", "ui"};

  // This frame's, cleared by StartFrame.
  Counts counts;
  // Folds the last frame's counts into the averages and clears them for a new frame.
  void StartFrame();
  uint64_t frames() const { return frames_; }

  // On, the driver is waited for (glFinish) at the end of each pass and the wait is
  // added to that pass: where the time goes, at the price of the overlap.
  bool timed = false;
  // The time since the last pass ended goes to `pass` (when timed).
  void EndPass(Pass pass);
  // ms per frame of each pass, averaged over the frames drawn so far.
  std::array<double, kPasses> PassTimes() const;
  // Draw calls, renderers culled and triangles sent per frame, averaged, while passes are timed.
  double DrawsPerFrame() const { return PerFrame(0); }
  double CulledPerFrame() const { return PerFrame(1); }
  double TrianglesPerFrame() const { return PerFrame(2); }

 private:
  double PerFrame(int i) const { return frames_ ? drawTotals_[i] / static_cast<double>(frames_) : 0; }
  uint64_t frames_ = 0;
  std::array<double, kPasses> passMs_{};
  std::array<double, 3> drawTotals_{};  // draw calls, culled, triangles
  double passClock_ = -1;               // ms, when the last timed pass ended
};

}  // namespace tv
