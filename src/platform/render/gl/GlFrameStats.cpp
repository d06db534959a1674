/*
 * Turns clock readings and the counts the passes leave behind into running totals, divided by the
 * frame count only when read.
 */
#include "platform/render/gl/GlFrameStats.h"

#include <epoxy/gl.h>

#include <chrono>

namespace tv {

void GlFrameStats::StartFrame() {
  if (timed) {
    drawTotals_[0] += counts.drawCalls;
    drawTotals_[1] += counts.culled;
    drawTotals_[2] += static_cast<double>(counts.triangles);
  }
  counts = {};
  ++frames_;
}

void GlFrameStats::EndPass(Pass pass) {
  if (!timed) return;
  glFinish();
  const double now =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Time between two calls goes to the later pass: marks at 10 and 14 ms add 4. The first call
  // finds -1 and only sets the mark.
  if (passClock_ >= 0) passMs_[pass] += now - passClock_;
  passClock_ = now;
}

std::array<double, GlFrameStats::kPasses> GlFrameStats::PassTimes() const {
  std::array<double, kPasses> out{};
  if (frames_ == 0) return out;
  for (int i = 0; i < kPasses; ++i) out[i] = passMs_[i] / static_cast<double>(frames_);
  return out;
}

}  // namespace tv
