// What the OpenGL renderer needs from whatever owns its context (a window, or a
// hidden one for tests and benchmarks): the drawable size and a buffer swap.
#pragma once

namespace tv {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  virtual int drawableWidth() const = 0;   // px
  virtual int drawableHeight() const = 0;  // px
  virtual void SwapBuffers() = 0;
};

}  // namespace tv
