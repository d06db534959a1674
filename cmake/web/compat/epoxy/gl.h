// The browser build draws with WebGL 2, that is OpenGL ES 3.0, whose functions
// emscripten links directly; no loader is needed.
#pragma once

#include <GLES3/gl3.h>
