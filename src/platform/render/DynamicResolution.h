// The share of the window's size that the 3D view is drawn at. Fixed at the quality
// settings' `renderScale` unless `minRenderScale` is below it: then the scale starts
// in the middle of that range, steps down while frames take longer than their budget
// and back up while there is room, so a slow driver trades sharpness for a steady
// frame rate. The interface is always drawn at the window's own size.
//
//   DynamicResolution res;
//   res.AddFrame(workMs, budgetMs, quality);   // once a frame, before any wait
//   const float scale = res.ScaleFor(quality); // 0.5..1
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/RenderSettings.h"

namespace tv {

struct ResolutionStep {
  float scale;        // the scale for the frames to come
  bool changed;
};

// One decision on the typical work time of the last frames: down a step when over
// the budget (the typical frame is late), up a step when under it by more than 15 %,
// within [minScale, maxScale]; the gap between the two, wider than what one step
// changes, keeps it from see-sawing.
ResolutionStep NextRenderScale(float scale, float averageMs, float budgetMs, float minScale, float maxScale);

class DynamicResolution {
 public:
  // Frames whose median decides a step: a few hitches (a program built on first use,
  // a new draw target) say nothing about the scale and do not move it.
  static constexpr int kFramesPerDecision = 30;
  // This many frames in a row far over the budget (by a quarter) step down at once:
  // waiting for a whole decision would show as a run of late frames.
  static constexpr int kLateFramesToStepAtOnce = 6;
  // A step up whose frames ran late is not taken again for this many frames (ten
  // seconds), so the view does not keep climbing back into the same late frames.
  static constexpr int kFramesBeforeRetry = 600;

  void AddFrame(double workMs, double budgetMs, const QualitySettings& quality);
  // The scale to draw at: the fixed one, or where the frames so far have led.
  float ScaleFor(const QualitySettings& quality) const;

 private:
  void Restart();
  float scale_ = 1;
  bool started_ = false;  // scale_ set from the range yet
  std::array<float, kFramesPerDecision> windowMs_{};
  int frames_ = 0;
  int lateInARow_ = 0;
  bool cameUp_ = false;  // the last step was up
  int64_t frameCount_ = 0;
  // By step (0.5, 0.55, .. 1): the frame at which frames at that scale last ran late.
  std::array<int64_t, 11> lateAt_{};
};

}  // namespace tv
