/*
 * Brings the window, vsync and interface scale in line with the store. Apply remembers the last
 * fullscreen and size it worked from and touches the window only when the stored ones differ.
 * FrameEnd runs a requested Apply first, then compares the window with the state last seen, to
 * catch a switch made elsewhere.
 */
#include "flow/settings/DisplaySettings.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"

namespace tv {

bool StoredFullscreen(const SettingsStore& store) { return Read(store, setting::Fullscreen) == 1; }

int StoredWindowSize(const SettingsStore& store) {
  return store.HasKey(setting::WindowSize.name) ? Read(store, setting::WindowSize) : -1;
}

bool StoredVsync(const SettingsStore& store) { return Read(store, setting::Vsync) == 1; }

int StoredInterfaceScale(const SettingsStore& store) { return Read(store, setting::InterfaceScale); }

float InterfaceScaleAt(int index) {
  // An index outside the table takes the nearer end: 9 gives 150 percent, so 1.5.
  constexpr int kLast = static_cast<int>(std::size(DisplaySettings::kInterfacePercents)) - 1;
  return static_cast<float>(DisplaySettings::kInterfacePercents[std::clamp(index, 0, kLast)]) / 100.0f;
}

DisplaySettings::DisplaySettings(Engine& engine, Launch launch) : engine_(engine), launch_(launch) {}

DisplaySettings& DisplaySettings::Install(Engine& engine, Launch launch) {
  // The first install decides the launch options and later ones are ignored, so the call with the
  // command line's options must come before any Of.
  if (DisplaySettings* d = engine.service<DisplaySettings>()) return *d;
  DisplaySettings& d = engine.AddOwnedSystem(std::make_unique<DisplaySettings>(engine, launch), 0);
  d.Apply(true);
  return d;
}

DisplaySettings& DisplaySettings::Of(Engine& engine) { return Install(engine, Launch{}); }

bool DisplaySettings::Holds(const DisplayControl* display, WindowSize size) {
  const WindowSize desktop = display ? display->DesktopSize() : WindowSize{};
  if (desktop.width <= 0 || desktop.height <= 0) return true;
  // A 1366 x 768 desktop holds 1280 x 720 but not 1600 x 900.
  return size.width <= desktop.width && size.height <= desktop.height;
}

void DisplaySettings::Apply(bool atLaunch) {
  const SettingsStore& store = engine_.prefs();
  if (RenderWorld* world = engine_.service<RenderWorld>()) world->quality().vSyncCount = StoredVsync(store) ? 1 : 0;
  if (UiSystem* ui = engine_.service<UiSystem>()) ui->interfaceScale = InterfaceScaleAt(StoredInterfaceScale(store));
  DisplayControl* display = engine_.service<DisplayControl>();
  const bool fullscreen = StoredFullscreen(store);
  const int size = StoredWindowSize(store);
  if (atLaunch) {
    // What the command line gave stands until the player changes the setting.
    appliedFullscreen_ = launch_.fullscreenGiven ? fullscreen : (display && display->fullscreen());
    // With --window the stored size counts as applied already: stored 2 does nothing now, and a
    // later change to 1 sets 1600 x 900. Otherwise -1 lets any stored size through.
    appliedSize_ = launch_.sizeGiven ? size : -1;
    seenFullscreen_ = display && display->fullscreen();
  }
  if (!display) return;
  if (fullscreen != appliedFullscreen_) display->SetFullscreen(fullscreen);
  appliedFullscreen_ = fullscreen;
  if (size >= 0 && size != appliedSize_ && Holds(display, kWindowSizes[size])) display->SetWindowSize(kWindowSizes[size]);
  // Recorded even when the desktop is too small for it, so that size is not tried again until the
  // setting changes.
  appliedSize_ = size;
  // Read back from the window, so FrameEnd does not take this change for a switch by keys.
  seenFullscreen_ = display->fullscreen();
}

void DisplaySettings::FrameEnd() {
  if (changed_) {
    changed_ = false;
    Apply(false);
  }
  // Switched by keys: the stored setting follows the window.
  DisplayControl* display = engine_.service<DisplayControl>();
  if (display && display->fullscreen() != seenFullscreen_) {
    // Updating the applied value too keeps the next Apply from switching the window again.
    seenFullscreen_ = appliedFullscreen_ = display->fullscreen();
    engine_.prefs().SetInt(kFullscreenKey, seenFullscreen_ ? 1 : 0);
  }
}

}  // namespace tv
