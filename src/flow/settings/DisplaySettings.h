// The display's stored settings, applied at once: fullscreen, the window's size (one
// of kWindowSizes), vsync and the interface scale (one of kInterfacePercents). Each is
// read through the settings' range check (run/SettingKeys.h): a bad stored value is
// warned about once and read as the nearer end of its range. One per engine: it applies the store when installed, again whenever a
// control says it wrote one of the keys (at the end of that frame), and writes back a
// fullscreen switched by keys (F11), so the setting shows what the window does. What
// the command line gave (--window, --fullscreen) wins for that launch: those keys are
// applied only when the player changes them. Without a window (headless) only the
// vsync and the interface scale take effect.
//
//   DisplaySettings::Install(engine, {.sizeGiven = true});
//   button.onClick.AddListener([&engine] { DisplaySettings::Of(engine).Changed(); });
#pragma once

#include <iterator>

#include "platform/core/DisplayControl.h"
#include "platform/core/Engine.h"
#include "run/SettingKeys.h"

namespace tv {

class SettingsStore;

class DisplaySettings : public EngineSystem {
 public:
  static constexpr const char* kFullscreenKey = setting::Fullscreen.name;
  static constexpr const char* kWindowSizeKey = setting::WindowSize.name;  // index into kWindowSizes
  static constexpr const char* kVsyncKey = setting::Vsync.name;
  static constexpr const char* kInterfaceScaleKey = setting::InterfaceScale.name;  // index into kInterfacePercents
  static constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}};
  static constexpr int kInterfacePercents[] = {75, 100, 125, 150};
  static constexpr int kInterfaceScaleDefault = setting::InterfaceScale.absent;  // 100 %
  static_assert(std::size(kWindowSizes) == setting::WindowSize.hi + 1);
  static_assert(std::size(kInterfacePercents) == setting::InterfaceScale.hi + 1);

  struct Launch {
    bool fullscreenGiven = false;  // --fullscreen
    bool sizeGiven = false;        // --window
  };

  explicit DisplaySettings(Engine& engine, Launch launch);
  static DisplaySettings& Install(Engine& engine, Launch launch);
  // Installs it with no launch options when missing.
  static DisplaySettings& Of(Engine& engine);

  // The window sizes the display holds (all of them when there is no window or its
  // display does not say its size).
  static bool Holds(const DisplayControl* display, WindowSize size);

  // A control wrote one of the keys: applied at the end of the frame.
  void Changed() { changed_ = true; }
  void FrameEnd() override;

 private:
  void Apply(bool atLaunch);
  Engine& engine_;
  Launch launch_;
  bool changed_ = false;
  bool appliedFullscreen_ = false, seenFullscreen_ = false;
  int appliedSize_ = -1;
};

bool StoredFullscreen(const SettingsStore& store);
// -1 when no size is stored (the window keeps the one it opened with).
int StoredWindowSize(const SettingsStore& store);
bool StoredVsync(const SettingsStore& store);
int StoredInterfaceScale(const SettingsStore& store);  // the index
float InterfaceScaleAt(int index);                      // 0.75 for index 0 ...

}  // namespace tv
