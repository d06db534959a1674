// A small hidden window whose real OpenGL backend draws an engine's frames, for the
// tests that look at pixels. Header-only: only drawing tests, which link the whole
// game, include it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace tv::test {

struct DrawingWindow {
  std::unique_ptr<Window> window;
  GlRenderer* gl = nullptr;  // owned by the engine's render system
  RenderWorld* world = nullptr;
  std::string error;         // why it could not be opened
  explicit operator bool() const { return gl != nullptr; }
};

// Opens the window and installs its renderer in `engine`. Without a display the
// result reads false with the reason in `error` (tests skip; run them under xvfb-run).
inline DrawingWindow OpenDrawingWindow(Engine& engine, int width, int height) {
  // Keep the video system up for the whole program: connecting to the display anew
  // for every test now and then fails under a freshly started virtual server.
  static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)videoHeld;
  DrawingWindow d;
  WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.hidden = true;
  ws.vsync = false;
  ws.resizable = false;
  d.window = Window::Open(ws, &d.error);
  if (!d.window) return d;
  d.world = &InstallRenderer(engine);
  auto gl = GlRenderer::Create(*d.window, &d.error);
  if (!gl) return d;
  d.gl = gl.get();
  d.world->SetBackend(std::move(gl));
  d.window->ReportScreen(engine);
  return d;
}

// A headless engine drawing into a hidden window; OpenWindow skips the test when no
// display can be opened.
class DrawingFixture : public EngineFixture {
 protected:
  void OpenWindow(int width, int height) {
    DrawingWindow d = OpenDrawingWindow(engine(), width, height);
    if (!d.window) GTEST_SKIP() << "no display for drawing (" << d.error << "); run under xvfb-run";
    ASSERT_TRUE(d) << d.error;
    window_ = std::move(d.window);
    world_ = d.world;
    gl_ = d.gl;
  }
  // Declared after the engine: the window goes after the renderer's GL objects.
  std::unique_ptr<Window> window_;
  RenderWorld* world_ = nullptr;
  GlRenderer* gl_ = nullptr;
};

}  // namespace tv::test
