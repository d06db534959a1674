// The program in a window: runs its frames and leaves a screenshot of the last one.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Program.h"
#include "platform/window/Window.h"

namespace tv {
namespace {

// The first block opens a hidden window only to learn whether this machine has a display. The
// result is not kept, and without a display the test is skipped rather than failed.
TEST(WindowedProgram, FramesThenAScreenshotAndAReport) {
  {
    std::string error;
    WindowSettings probe;
    probe.hidden = true;
    if (!Window::Open(probe, &error)) GTEST_SKIP() << "no display (" << error << "); run under xvfb-run";
  }
  const auto dir = std::filesystem::temp_directory_path();
  const std::string shot = (dir / "trevolant_program_shot.png").string();
  const std::string report = (dir / "trevolant_program_report.json").string();
  // Files left by an earlier run are removed first, so the checks below can only pass on what this
  // run writes.
  std::remove(shot.c_str());
  std::remove(report.c_str());
  std::vector<std::string> args = {"trevolant", "--frames", "12", "--window", "400x300", "--prefs", ":memory:",
                                   "--screenshot", shot, "--report", report};
  // The pointers lead into the strings of `args`, so `args` must neither grow nor be reassigned
  // between here and the end of RunProgram.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ASSERT_EQ(app::RunProgram(static_cast<int>(argv.size()), argv.data()), 0);

  int w = 0, h = 0, n = 0;
  // stbi_info reads just the image header, which is enough for the size, and returns 1 when it
  // recognises the file.
  ASSERT_EQ(stbi_info(shot.c_str(), &w, &h, &n), 1) << "a PNG at " << shot;
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
  std::ifstream in(report);
  // The extra parentheses keep this from being parsed as a function declaration. A report that
  // could not be opened reads as an empty string, so the searches below fail.
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The report is searched as plain text, so the space after each colon counts. Fields listed
  // without a value need only be present.
  for (const char* field : {"\"frames\": 12", "\"frame_ms_p50\"", "\"frame_ms_p95\"", "\"frame_ms_p99\"",
                            "\"errors\": 0", "\"startup_ms\"", "\"peak_rss_mb\"", "\"game_seconds\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
  std::remove(shot.c_str());
  std::remove(report.c_str());
}

// Stored traffic settings out of their ranges give bounded traffic in a window too.
TEST(WindowedProgram, StoredTrafficValuesOutOfRangeGiveBoundedTraffic) {
  {
    std::string error;
    WindowSettings probe;
    probe.hidden = true;
    if (!Window::Open(probe, &error)) GTEST_SKIP() << "no display (" << error << "); run under xvfb-run";
  }
  const auto dir = std::filesystem::temp_directory_path();
  // The process id in the names keeps test processes running side by side from sharing a database
  // or a report.
  const std::string prefs = (dir / ("trevolant_window_traffic_" + std::to_string(getpid()) + ".db")).string();
  const std::string report = (dir / ("trevolant_window_traffic_" + std::to_string(getpid()) + ".json")).string();
  auto run = [](std::vector<std::string> args) {
    // `args` is the lambda's own copy. The program name goes in before the pointers are taken,
    // because an insert can move the strings.
    args.insert(args.begin(), "trevolant");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return app::RunProgram(static_cast<int>(argv.size()), argv.data());
  };
  // The first two runs only store the extreme values, here the largest 32-bit int; the third reads
  // them back through the same preferences path.
  ASSERT_EQ(run({"--prefs", prefs, "prefs", "set", "trafficvolume", "int", "2147483647"}), 0);
  ASSERT_EQ(run({"--prefs", prefs, "prefs", "set", "trafficspeed", "float", "100"}), 0);
  ASSERT_EQ(run({"--frames", "20", "--window", "320x200", "--mode", "traffic", "--prefs", prefs, "--report", report}), 0);
  std::ifstream in(report);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = json.find("\"traffic_slots\": ");
  ASSERT_NE(at, std::string::npos) << json;
  // 17 is the length of the searched text, quotes, colon and trailing space included, so the
  // substring begins at the number. stod stops at the first character that cannot belong to it.
  EXPECT_LE(std::stod(json.substr(at + 17)), 6 * 10) << "six lanes of at most ten cars";
  // SQLite may leave the -wal and -shm files beside the database. Removing a name that does not
  // exist merely returns an error, which is ignored here.
  for (const std::string& f : {prefs, prefs + "-wal", prefs + "-shm", report}) std::remove(f.c_str());
}

}  // namespace
}  // namespace tv
