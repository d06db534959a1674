// The game window: an SDL2 window with an OpenGL 3.3 core context. It reports its
// size and dpi to the game's input, quits the engine when closed, and toggles
// fullscreen on F11 or Alt+Enter.
//
//   std::string error;
//   auto window = Window::Open(WindowSettings{}, &error);   // null + error without a display
//   while (SDL_PollEvent(&e)) window->HandleEvent(e, engine);
#pragma once

#include <memory>
#include <string>

#include "platform/core/DisplayControl.h"
#include "platform/render/gl/GlSurface.h"
#include "platform/window/WindowSettings.h"

union SDL_Event;
struct SDL_Window;

namespace tv {

class Engine;

class Window : public GlSurface, public DisplayControl {
 public:
  // Null (with the reason in `error`) when no display or no GL 3.3 context can be had.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int drawableWidth() const override;
  int drawableHeight() const override;
  void SwapBuffers() override;

  int width() const;   // window units (differ from pixels on high-dpi displays)
  int height() const;
  // Drawable pixels per window unit, for converting mouse positions.
  float pixelScale() const;
  float dpi() const { return dpi_; }

  bool fullscreen() const override { return fullscreen_; }
  void SetFullscreen(bool on) override;
  void SetWindowSize(WindowSize size) override;
  WindowSize DesktopSize() const override;
  // False when the driver refuses; the game then paces itself.
  bool SetVsync(bool on);
  bool vsync() const { return vsync_; }

  // Window events: close, resize, fullscreen keys. True when the event was the window's own.
  bool HandleEvent(const SDL_Event& e, Engine& engine);
  // Writes the drawable size and dpi into the engine's input.
  void ReportScreen(Engine& engine) const;

  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  float dpi_ = 0;
  bool fullscreen_ = false;
  WindowSize windowedSize_;  // the size chosen for the window out of fullscreen; none yet
  bool vsync_ = false;
  bool vsyncRefusalLogged_ = false;
};

}  // namespace tv
