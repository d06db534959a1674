// The 3D view drawn off-screen finished into the frame: its edges smoothed at its own
// size when asked, or scaled up when it was drawn smaller. Owns the picture the
// cameras draw into for it.
#pragma once

#include <epoxy/gl.h>

#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlFinishPass {
 public:
  GlFinishPass(GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats)
      : programs_(programs), frame_(frame), stats_(stats) {}
  ~GlFinishPass() { scene_.Release(); }
  GlFinishPass(const GlFinishPass&) = delete;
  GlFinishPass& operator=(const GlFinishPass&) = delete;

  // The picture to draw the view into (sw x sh); false when the driver refuses it.
  bool EnsureScene(int sw, int sh) { return scene_.Ensure(sw, sh); }
  GLuint sceneFbo() const { return scene_.fbo; }
  // The view (sw x sh) into `finished` (w x h), left bound with its viewport.
  void Draw(GLuint finished, int w, int h, int sw, int sh, bool smoothEdges);

 private:
  GlPrograms& programs_;
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlTarget scene_;
};

}  // namespace tv
