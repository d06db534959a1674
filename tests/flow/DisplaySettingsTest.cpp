// The display settings: applied at once from the store, what the command line gave
// kept for its launch, a fullscreen switched by keys written back, bad stored values
// read within range with one warning, and nothing but vsync and the type size without
// a window.
#include "flow/settings/DisplaySettings.h"

#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// A window that notes what it was told.
struct FakeDisplay : DisplayControl {
  // Tests flip this directly to stand for a switch made outside DisplaySettings, which leaves the
  // call counts untouched.
  bool on = false;
  WindowSize desktop{1920, 1080}, size{1280, 720};
  // The counts tell a value applied again from one left alone, which the state by itself could not
  // show.
  int fullscreenCalls = 0, sizeCalls = 0;
  bool fullscreen() const override { return on; }
  void SetFullscreen(bool f) override {
    on = f;
    ++fullscreenCalls;
  }
  void SetWindowSize(WindowSize s) override {
    size = s;
    ++sizeCalls;
  }
  WindowSize DesktopSize() const override { return desktop; }
};

class DisplaySettingsTest : public test::EngineFixture {
 protected:
  // vsync() and scale() read these two services, so both are installed first. The display is left
  // out, because each test chooses in Install() whether there is a window.
  void SetUp() override {
    InstallRenderer(engine());
    UiSystem::Install(engine());
  }
  // The fake goes in as the DisplayControl service before the settings are installed, since stored
  // values are applied during that call. With window = false the service is never set.
  DisplaySettings& Install(DisplaySettings::Launch launch = {}, bool window = true) {
    if (window) engine().SetService<DisplayControl>(&display);
    return DisplaySettings::Install(engine(), launch);
  }
  int vsync() { return engine().service<RenderWorld>()->quality().vSyncCount; }
  float scale() { return engine().service<UiSystem>()->interfaceScale; }
  FakeDisplay display;
};

TEST_F(DisplaySettingsTest, StoredValuesApplyAtLaunchAndEachChangeAtOnce) {
  prefs().SetInt("fullscreen", 1);
  prefs().SetInt("vsync", 0);
  DisplaySettings& d = Install();
  EXPECT_TRUE(display.on);
  EXPECT_EQ(display.sizeCalls, 0) << "no size stored: the window keeps the one it opened with";
  EXPECT_EQ(vsync(), 0);
  EXPECT_FLOAT_EQ(scale(), 1);

  prefs().SetInt("fullscreen", 0);
  prefs().SetInt("windowsize", 1);
  prefs().SetInt("vsync", 1);
  prefs().SetInt("interfacescale", 3);
  d.Changed();
  Step();
  EXPECT_FALSE(display.on);
  EXPECT_EQ(display.size, (WindowSize{1600, 900}));
  EXPECT_EQ(vsync(), 1);
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  d.Changed();
  Step();
  // One call came from the stored 1 at launch and one from the change to 0. The second Changed()
  // adds none.
  EXPECT_EQ(display.fullscreenCalls, 2) << "an unchanged value is not applied again";
  EXPECT_EQ(display.sizeCalls, 1);

  prefs().SetInt("windowsize", 2);
  display.desktop = {1600, 900};  // a smaller display than the size asks
  d.Changed();
  Step();
  // The size already was 1600x900, so this holds whether the request is dropped or cut down; the
  // call count is left unchecked.
  EXPECT_EQ(display.size, (WindowSize{1600, 900})) << "a window the display cannot hold is not made";
}

TEST_F(DisplaySettingsTest, TheCommandLineWinsForItsLaunchUntilThePlayerChangesTheSetting) {
  prefs().SetInt("fullscreen", 0);
  prefs().SetInt("windowsize", 2);
  display.on = true;  // --fullscreen opened it so
  DisplaySettings& d = Install({.fullscreenGiven = true, .sizeGiven = true});
  // Changing a setting the command line did not give must not bring the stored fullscreen or size
  // back.
  prefs().SetInt("vsync", 0);
  d.Changed();
  Step();
  EXPECT_TRUE(display.on);
  EXPECT_EQ(display.fullscreenCalls + display.sizeCalls, 0);
  EXPECT_EQ(prefs().GetInt("fullscreen"), 0) << "the option is not stored";

  prefs().SetInt("windowsize", 1);
  // The display is on already. This write makes the stored value 1, so that the 0 written below
  // counts as a change; 0 over 0 would not.
  prefs().SetInt("fullscreen", 1);
  d.Changed();
  Step();
  EXPECT_EQ(display.size, (WindowSize{1600, 900}));
  prefs().SetInt("fullscreen", 0);
  d.Changed();
  Step();
  EXPECT_FALSE(display.on) << "the player's own change applies";
}

TEST_F(DisplaySettingsTest, AFullscreenSwitchedByKeysIsWrittenBack) {
  Install();
  display.on = true;  // F11
  Step();
  EXPECT_EQ(prefs().GetInt("fullscreen"), 1);
  // Writing the key back must not come round as a request to the display.
  EXPECT_EQ(display.fullscreenCalls, 0);
  display.on = false;
  Step();
  EXPECT_EQ(prefs().GetInt("fullscreen"), 0);
}

TEST_F(DisplaySettingsTest, BadStoredValuesReadWithinRangeWithOneWarningEach) {
  const struct {
    const char* key;
    int stored;
  } cases[] = {{"fullscreen", 7}, {"windowsize", 9}, {"windowsize", -1}, {"vsync", -2}, {"interfacescale", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    prefs().SetInt(c.key, c.stored);
    // Marked afresh for each case, so only this case's warnings are counted over three rounds of
    // reads.
    const uint64_t mark = Log::Mark();
    for (int i = 0; i < 3; ++i) {
      // The range a caller may get is -1 to 2, yet a stored -1 is one of the cases that must warn.
      EXPECT_GE(StoredWindowSize(prefs()), -1);
      EXPECT_LE(StoredWindowSize(prefs()), 2);
      EXPECT_GE(StoredInterfaceScale(prefs()), 0);
      EXPECT_LE(StoredInterfaceScale(prefs()), 3);
      StoredFullscreen(prefs());
      StoredVsync(prefs());
    }
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::ContainsSince(mark, c.key));
    // A bad value left behind would warn again in the next case and break its count of one.
    prefs().DeleteKey(c.key);
  }
  prefs().SetInt("interfacescale", 12);
  EXPECT_FLOAT_EQ(InterfaceScaleAt(StoredInterfaceScale(prefs())), 1.5f) << "held at the largest";
}

TEST_F(DisplaySettingsTest, WithoutAWindowOnlyVsyncAndTheTypeSizeApply) {
  prefs().SetInt("fullscreen", 1);
  prefs().SetInt("windowsize", 1);
  prefs().SetInt("interfacescale", 0);
  DisplaySettings& d = Install({}, /*window=*/false);
  EXPECT_FLOAT_EQ(scale(), 0.75f);
  prefs().SetInt("vsync", 0);
  d.Changed();
  Step();
  EXPECT_EQ(vsync(), 0);
  // With no window there is no fullscreen state to write back, so the stored 1 must survive the
  // step.
  EXPECT_EQ(prefs().GetInt("fullscreen"), 1) << "the stored choice waits for a window";
}

}  // namespace
}  // namespace tv
