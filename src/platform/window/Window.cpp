/*
 * Opens an SDL window with its OpenGL context, answers size and display queries, and turns window
 * events into calls on the engine. Open builds the parts in order, video subsystem first, then
 * window, context, vsync and dpi, and the destructor takes down the context, the window and the
 * subsystem in reverse. Fullscreen and the chosen windowed size are tracked together, so a size
 * asked for during fullscreen waits until it ends. ReportScreen passes the drawable size and dpi
 * on to the input after a change seen by HandleEvent.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <optional>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "platform/core/Engine.h"

namespace tv {

namespace {

// The window's icon from a PNG; a missing or broken file leaves the driver's default.
void SetIcon(SDL_Window* window, const std::string& path) {
  std::string problem;
  const std::optional<std::string> png = ReadDataFile(path, problem);
  if (!png) {
    Log::Warning("window: the icon " + path + " " + problem);
    return;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder return RGBA whatever channels the file holds, so a row is
  // exactly w * 4 bytes, as the surface below is told.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png->data()), static_cast<int>(png->size()),
                                          &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("window: the icon " + path + " is not a readable PNG");
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon) {
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
  }
  // The surface only borrowed these pixels, so they are freed after it, and also when it could not
  // be made.
  stbi_image_free(pixels);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a display");
  // SDL falls back to drivers that show nothing; only use them when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset, a fallback to "offscreen" is refused here; with it set to
  // "offscreen" the same driver is accepted.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";
    return nullptr;
  }

#ifdef __EMSCRIPTEN__  // WebGL 2, the browser's form of OpenGL ES 3.0
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads the GL attributes when it creates the window and context, so all of them are set
  // before either exists.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = std::clamp(s.width, 64, 16384), h = std::clamp(s.height, 64, 16384);

  std::unique_ptr<Window> win(new Window());
  win->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  // Without a window the destructor leaves the video subsystem alone, so this path has to quit it
  // here.
  if (!win->window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("cannot create the window");
  }
  if (!s.iconPath.empty()) SetIcon(win->window_, s.iconPath);
  win->context_ = SDL_GL_CreateContext(win->window_);
  // The message is built before win goes out of scope; its destructor then destroys the window and
  // quits the video subsystem.
  if (!win->context_) return fail("cannot create an OpenGL 3.3 core context");
  win->fullscreen_ = s.fullscreen;
  SDL_GL_MakeCurrent(win->window_, win->context_);
  // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent.
  win->SetVsync(s.vsync);

  float ddpi = 0;
  // A failed display lookup is negative and falls back to display 0; if the dpi query fails, dpi_
  // stays 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(win->window_));
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) win->dpi_ = ddpi;
  Log::Info("window: " + std::to_string(win->drawableWidth()) + "x" + std::to_string(win->drawableHeight()) +
            " px, video driver " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
  return win;
}

Window::~Window() {
  // The context goes before the window it was made for. The subsystem quit balances the init in
  // Open, which SDL counts.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // At least 1, so a window without a drawable area cannot give callers a zero size.
  return std::max(1, w);
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(1, h);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return std::max(1, w);
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return std::max(1, h);
}

// A 1280-unit window with 2560 drawable pixels gives 2; width() is at least 1, so the division is
// defined.
float Window::pixelScale() const { return static_cast<float>(drawableWidth()) / static_cast<float>(width()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Updated only after SDL accepted the switch, and before SetWindowSize, which would otherwise
  // return early and leave the stored size unapplied.
  fullscreen_ = on;
  if (!on && windowedSize_.width > 0) SetWindowSize(windowedSize_);
}

void Window::SetWindowSize(WindowSize size) {
  windowedSize_ = {std::clamp(size.width, 64, 16384), std::clamp(size.height, 64, 16384)};
  // A fullscreen window takes it when it leaves fullscreen: resized now, it could come
  // out of fullscreen at that size.
  if (fullscreen_) return;
  SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

WindowSize Window::DesktopSize() const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) != 0) return {};
  return {mode.w, mode.h};
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) {
    vsync_ = on;
    return true;
  }
  vsync_ = false;
  // Virtual displays (Xvfb) have no refresh to wait for; that is expected, not a fault.
  if (!vsyncRefusalLogged_) {
    Log::Info(std::string("window: the driver does not sync to the display (") + SDL_GetError() +
              "); the frame rate is capped by the game instead");
    vsyncRefusalLogged_ = true;
  }
  return false;
}

bool Window::HandleEvent(const SDL_Event& e, Engine& engine) {
  switch (e.type) {
    case SDL_QUIT:
      engine.Quit();
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == SDL_GetWindowID(window_)) {
        engine.Quit();
        return true;
      }
      if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
          e.window.windowID == SDL_GetWindowID(window_)) {
        engine.input().QueueFocusLost();
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        ReportScreen(engine);
        return true;
      }
      return false;
    case SDL_KEYDOWN: {
      const bool altEnter = e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
      // Key repeats are ignored, otherwise holding the key would flip fullscreen back and forth.
      if ((e.key.keysym.scancode == SDL_SCANCODE_F11 || altEnter) && !e.key.repeat) {
        SetFullscreen(!fullscreen_);
        ReportScreen(engine);
        return altEnter;  // F11 still reaches the game as a key
      }
      return false;
    }
    default:
      return false;
  }
}

void Window::ReportScreen(Engine& engine) const { engine.input().SetScreen(drawableWidth(), drawableHeight(), dpi_); }

}  // namespace tv
