// The program's window options, and what it does when no window can be opened.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Options.h"
#include "app/Program.h"

namespace tv::app {
namespace {

// Tests the window options at two levels. The parsing tests hand word lists to ParseOptions and
// look at its fields or its error text. The others go through RunArgs, which calls the program's
// entry function inside the test process, so environment changes made by a test take effect at
// once and stderr has to be captured around the call.
TEST(WindowOptions, ScreenshotWindowAndFullscreenParse) {
  const ParseResult r = ParseOptions({"--frames", "120", "--screenshot", "shot.png", "--window", "800x600",
                                      "--fullscreen"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshotPath, "shot.png");
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.windowHeight, 600);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_FALSE(r.options.headless);

  // An empty command line gives the defaults, and no screenshot path is set at all, as distinct
  // from an empty one.
  const ParseResult d = ParseOptions({});
  EXPECT_EQ(d.options.windowWidth, 1280);
  EXPECT_EQ(d.options.windowHeight, 720);
  EXPECT_FALSE(d.options.screenshotPath);
  EXPECT_FALSE(d.options.fullscreen);
}

TEST(WindowOptions, BadValuesAreRefusedWithTheirReason) {
  // Besides malformed sizes the rows probe the limits: 63 is one below the smallest side and 20000
  // is above the largest, 16384. The separator must be a small x, so 1280X720 is refused too.
  const std::pair<std::vector<std::string>, const char*> table[] = {
      {{"--window", "800"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "800x"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "x600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "63x600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "800x20000"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "-800x600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "1280X720"}, "--window takes WIDTHxHEIGHT"},
      {{"--window"}, "--window needs"},
      {{"--screenshot"}, "--screenshot needs"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
  };
  for (const auto& [args, message] : table) {
    const ParseResult r = ParseOptions(args);
    EXPECT_NE(r.error.find(message), std::string::npos) << args[0] << " gave '" << r.error << "'";
  }
  EXPECT_EQ(ParseOptions({"--window", "64x16384"}).error, "") << "the limits themselves are fine";
}

// Taking the words by value gives the copy that argv needs, as its pointers must be to writable
// text. The program name goes in before any pointer is taken, because an insert moves the strings
// and would leave earlier pointers dangling.
int RunArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "trevolant");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RunProgram(static_cast<int>(argv.size()), argv.data());
}

TEST(WindowedProgram, WithoutADisplayItExitsWithStatus2AndHeadlessStillRuns) {
  // An X display that does not exist, and no fallback driver.
  setenv("DISPLAY", ":9876", 1);
  // Naming the driver keeps SDL from trying others, and with no Wayland display set either,
  // opening a window has to fail even on a machine with a screen.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  testing::internal::CaptureStderr();
  const int status = RunArgs({"--frames", "1", "--prefs", ":memory:"});
  // Fetching the text also ends the capture, so the headless run below writes to the real stderr
  // again.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("--headless"), std::string::npos) << "the message points to the headless mode: " << err;
  // The variables are still set to the display that does not exist, which is what gives this
  // second run its meaning.
  EXPECT_EQ(RunArgs({"--headless", "--frames", "3", "--prefs", ":memory:"}), 0) << "headless never needs the display";
}

TEST(WindowedProgram, ScreenshotNeedsAWindow) {
  testing::internal::CaptureStderr();
  // The clash of options alone must give status 2, with no display involved.
  EXPECT_EQ(RunArgs({"--headless", "--frames", "1", "--screenshot", "x.png", "--prefs", ":memory:"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("--screenshot needs a window"), std::string::npos);
}

}  // namespace
}  // namespace tv::app
