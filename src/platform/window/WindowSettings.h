// How the game window is opened.
#pragma once

#include <string>

namespace tv {

struct WindowSettings {
  int width = 1280;       // px of the window's client area, 64..16384
  int height = 720;       // px, 64..16384
  std::string title = "Trevolant";
  std::string iconPath;  // a PNG shown as the window's icon; none when empty or unreadable
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool vsync = true;        // wait for the display's refresh on swap
  bool hidden = false;      // no visible window (benchmarks, off-screen tests)
  bool resizable = true;
};

}  // namespace tv
