// The interface list drawn over the finished 3D view at the window's size: batches of
// textured or plain quads, blended, each clipped to its rectangle when it asks.
#pragma once

#include <epoxy/gl.h>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlInterfacePass {
 public:
  GlInterfacePass(GlResources& res, GlPrograms& programs, GlFrameStats& stats);
  ~GlInterfacePass();
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;

  void Draw(const UiDrawList& ui, int w, int h);

 private:
  GlResources& res_;
  GlPrograms& programs_;
  GlFrameStats& stats_;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
};

}  // namespace tv
