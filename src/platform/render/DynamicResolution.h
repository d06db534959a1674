// The share of the window's size that the 3D view is drawn at. Fixed at the quality
// settings' `renderScale` unless `minRenderScale` is below it: then the scale steps
// down while frames take longer than their budget and back up while there is room,
// so a slow driver trades sharpness for a steady frame rate. The interface is always
// drawn at the window's own size.
//
//   DynamicResolution res;
//   res.AddFrame(workMs, budgetMs, quality);   // once a frame, before any wait
//   const float scale = res.ScaleFor(quality); // 0.5..1
#pragma once

#include "platform/render/RenderSettings.h"

namespace tv {

struct ResolutionStep {
  float scale;        // the scale for the frames to come
  bool changed;
};

// One decision on the averaged work time of the last frames: down a step when over
// the budget by more than 8 %, up a step when under it by more than 15 %, within
// [minScale, maxScale]; the gap between the two keeps it from see-sawing.
ResolutionStep NextRenderScale(float scale, float averageMs, float budgetMs, float minScale, float maxScale);

class DynamicResolution {
 public:
  // Frames averaged before each decision.
  static constexpr int kFramesPerDecision = 30;

  void AddFrame(double workMs, double budgetMs, const QualitySettings& quality);
  // The scale to draw at: the fixed one, or where the frames so far have led.
  float ScaleFor(const QualitySettings& quality) const;

 private:
  float scale_ = 1;
  double sumMs_ = 0;
  int frames_ = 0;
};

}  // namespace tv
