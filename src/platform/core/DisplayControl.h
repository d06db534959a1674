// What the game may change of its window while it runs: fullscreen and the window's
// size. The windowed program registers its window as this engine service; a headless
// run has none, and the display settings then change nothing of a window.
#pragma once

namespace tv {

struct WindowSize {
  int width = 0, height = 0;  // window units
  bool operator==(const WindowSize&) const = default;
};

class DisplayControl {
 public:
  virtual ~DisplayControl() = default;
  virtual bool fullscreen() const = 0;
  virtual void SetFullscreen(bool on) = 0;
  // The size of the window when it is not fullscreen (taken when it leaves fullscreen).
  virtual void SetWindowSize(WindowSize size) = 0;
  // The desktop's size: the largest window the display holds.
  virtual WindowSize DesktopSize() const = 0;
};

}  // namespace tv
