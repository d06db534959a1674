// The program's command line, run as a separate process as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "app/RunReport.h"
#include "RunProgram.h"

namespace tv::app {
namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("trevolant-app-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    prefs_ = (dir_ / "settings.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string prefs_;
};

TEST(OptionsTest, BadValuesAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;  // expected in the error; empty for a good command line
  };
  const Case cases[] = {
      {{"--headless", "--frames", "10"}, ""},
      {{"--frames"}, "--frames needs"},
      {{"--frames", "0"}, "above 0"},
      {{"--frames", "-3"}, "whole number"},
      {{"--frames", "12x"}, "whole number"},
      {{"--fixed-dt", "0"}, "above 0"},
      {{"--fixed-dt", "nan"}, "seconds"},
      {{"--fixed-dt", "2"}, "to 1"},
      {{"--fixed-dt", "1e-50"}, "0.0001"},  // above 0 as a double, 0 as the float the clock uses
      {{"--fixed-dt", "0.00005"}, "0.0001"},
      {{"--fixed-dt", "0.0001"}, ""},
      {{"--frames", "10", "--frames", "20"}, "--frames is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--help", "-h"}, "more than once"},
      {{"--data", ""}, "--data needs a folder name"},
      {{"--seed", "abc"}, "whole number"},
      {{"--prefs", ""}, "file name"},
      {{"--cloud", ""}, "--cloud needs a folder"},
      {{"--open", "garage"}, "--open takes settings, consent, shop, customise, buy, pause or gameover"},
      {{"--open", "gameover"}, ""},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--hold", "turbo"}, "nitro or slowmotion"},
      {{"--hold", "nitro"}, ""},
      {{"fly"}, "unknown command 'fly'"},
      {{"--prefs", "x.db", "prefs", "get", "k"}, ""},
      {{"--mode", "race"}, ""},
      {{"--mode", "rally"}, "traffic, race or drift"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    if (c.fragment.empty())
      EXPECT_TRUE(r.error.empty()) << r.error;
    else
      EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "got: " << r.error;
  }
  const ParseResult sub = ParseOptions({"--prefs", "x.db", "prefs", "set", "k", "int", "--5"});
  EXPECT_EQ(sub.options.command, "prefs");
  EXPECT_EQ(sub.options.commandArgs, (std::vector<std::string>{"set", "k", "int", "--5"}));
}

TEST(RunReportTest, PercentilesByNearestRank) {
  RunReport r;
  for (int i = 1; i <= 100; ++i) r.AddFrameTime(i);
  EXPECT_EQ(r.FramePercentile(50), 50);
  EXPECT_EQ(r.FramePercentile(99), 99);
  EXPECT_EQ(RunReport().FramePercentile(95), 0);
  r.SetText("mode", "traffic \"x\"");
  EXPECT_NE(r.ToJson().find("\"mode\": \"traffic \\\"x\\\"\""), std::string::npos);
}

TEST(RunReportTest, PercentilesOfALongRunStayWithinOnePercent) {
  FrameTimes times;
  // Frames of 1 to 100 ms, evenly, far past what is kept exactly; a NaN and a stall too.
  const uint64_t n = 5 * FrameTimes::kExactFrames;
  for (uint64_t i = 0; i < n; ++i) times.Add(1.0 + 99.0 * static_cast<double>(i % 1000) / 999.0);
  times.Add(std::nan(""));
  times.Add(1e9);
  EXPECT_EQ(times.count(), n + 2);
  for (double p : {1.0, 50.0, 95.0, 99.0}) {
    const double truth = 1.0 + 99.0 * std::ceil(p * 10.0 - 1.0) / 999.0;
    EXPECT_NEAR(times.Percentile(p), truth, truth * 0.011) << p;
  }
  EXPECT_GT(times.Percentile(100), 1e4);
}

TEST_F(ProgramTest, HeadlessRunWritesItsReport) {
  const std::string report = (dir_ / "report.json").string();
  const ProcessResult r = RunProgram("--headless --frames 120 --fixed-dt 0.02 --prefs " + prefs_ + " --report " + report);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  FILE* f = fopen(report.c_str(), "r");
  ASSERT_TRUE(f);
  std::string json(4096, '\0');
  json.resize(fread(json.data(), 1, json.size(), f));
  fclose(f);
  for (const char* field : {"\"frames\": 120", "\"game_seconds\": 2.4", "\"errors\": 0", "\"frame_ms_p50\"",
                            "\"frame_ms_p99\"", "\"peak_rss_mb\"", "\"startup_ms\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

// A number field of the report's JSON text.
double Field(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  return at == std::string::npos ? -1 : std::stod(json.substr(at + name.size() + 4));
}

TEST_F(ProgramTest, HeldSlowMotionRunsGameTimeAtHalfRate) {
  ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set slowmotion int 1").exitCode, 0);
  const ProcessResult r =
      RunProgram("--headless --frames 360 --mode traffic --hold slowmotion --prefs " + prefs_ + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const double game = Field(r.out, "held_game_seconds"), real = Field(r.out, "held_real_seconds");
  ASSERT_GT(real, 3) << r.out;
  EXPECT_NEAR(game / real, 0.5, 0.01) << r.out;
}

TEST_F(ProgramTest, OpenGameOverEndsTheRunForItsPicture) {
  // Without the autopilot the first run's hint holds the driving interface back.
  for (const char* driver : {"--autopilot", ""}) {
    SCOPED_TRACE(*driver ? driver : "no autopilot");
    std::filesystem::remove(prefs_);
    const std::string report = (dir_ / "report.json").string();
    const ProcessResult r = RunProgram("--headless --frames 240 --mode traffic " + std::string(driver) +
                                       " --open gameover --prefs " + prefs_ + " --report " + report);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    FILE* f = fopen(report.c_str(), "r");
    ASSERT_TRUE(f);
    std::string json(4096, '\0');
    json.resize(fread(json.data(), 1, json.size(), f));
    fclose(f);
    EXPECT_NE(json.find("\"lives\": 0"), std::string::npos) << json;
  }
}

TEST_F(ProgramTest, CameraOptionChoosesTheRunsViewAndKeepsTheStoredOne) {
  ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set camera int 0").exitCode, 0);
  const std::string report = (dir_ / "view.json").string();
  const ProcessResult r = RunProgram("--headless --frames 60 --mode traffic --autopilot --camera 2 --prefs " + prefs_ +
                                     " --report " + report);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  FILE* f = fopen(report.c_str(), "r");
  ASSERT_TRUE(f);
  std::string json(4096, '\0');
  json.resize(fread(json.data(), 1, json.size(), f));
  fclose(f);
  EXPECT_NE(json.find("\"view\": 2"), std::string::npos) << json;
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs get camera").out, "0\n");
  for (const char* bad : {"--camera 3", "--camera -1", "--camera x", "--camera"})
    EXPECT_EQ(RunProgram(bad).exitCode, 2) << bad;
}

TEST_F(ProgramTest, BadOptionExitsTwoAndPrefsToolRoundTrips) {
  EXPECT_EQ(RunProgram("--frames banana").exitCode, 2);
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set lanefarer_record int 1200").exitCode, 0);
  const ProcessResult get = RunProgram("--prefs " + prefs_ + " prefs get lanefarer_record");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "1200\n");
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set k int 99999999999").exitCode, 2);
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set '' int 1").exitCode, 2);
  EXPECT_NE(RunProgram("--prefs " + prefs_ + " prefs get missing").exitCode, 0);
  const ProcessResult version = RunProgram("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("trevolant ", 0), 0u);
}

// A headless race-track run: the autopilot follows the generated road round one lap
// and the finish pays a cup, on tracks of several seeds.
class RaceLapTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(RaceLapTest, AutopilotFinishesTheLapAndEarnsACup) {
  const ProcessResult r = RunProgram("--headless --mode race --autopilot --frames 3500 --fixed-dt 0.04 --seed " +
                                     std::to_string(GetParam()) + " --prefs " + prefs_ + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* field : {"\"mode\": \"race\"", "\"track_progress\": \"100%\"", "\"track_ready\": 1", "\"errors\": 0",
                            "\"track_length\"", "\"track_time_task\"", "\"track_prize\"", "\"track_weather\""})
    EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
  const bool cup = r.out.find("\"cup\": \"gold\"") != std::string::npos ||
                   r.out.find("\"cup\": \"silver\"") != std::string::npos ||
                   r.out.find("\"cup\": \"bronze\"") != std::string::npos;
  EXPECT_TRUE(cup) << r.out;
}
INSTANTIATE_TEST_SUITE_P(Seeds, RaceLapTest, ::testing::Values(1, 2, 3));

TEST_F(ProgramTest, PrefsSetThatSavedNothingFails) {
  const ProcessResult folder = RunProgram("--prefs " + dir_.string() + " prefs set coins int 5");
  EXPECT_EQ(folder.exitCode, 1) << folder.out;
  EXPECT_NE(folder.out.find("'coins' was not saved"), std::string::npos) << folder.out;

  // A folder that does not exist is refused rather than made.
  const std::string missing = (dir_ / "no" / "such" / "x.db").string();
  const ProcessResult absent = RunProgram("--prefs " + missing + " prefs set coins int 5");
  EXPECT_EQ(absent.exitCode, 2) << absent.out;
  EXPECT_NE(absent.out.find("does not exist"), std::string::npos) << absent.out;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
}

TEST_F(ProgramTest, DataFolderThatIsMissingOrEmptyIsRefused) {
  std::filesystem::create_directories(dir_ / "empty");
  for (const std::string& data : {(dir_ / "missing").string(), (dir_ / "empty").string(), prefs_ + "x"}) {
    const ProcessResult r = RunProgram("--headless --frames 1 --prefs :memory: --data " + data);
    EXPECT_EQ(r.exitCode, 2) << data << ": " << r.out;
    EXPECT_NE(r.out.find("--data"), std::string::npos) << r.out;
  }
}

// Stored traffic settings that no slider would write: the run still makes a bounded
// number of cars at a sane speed, and says what it did with the value.
TEST_F(ProgramTest, StoredTrafficValuesOutOfRangeGiveBoundedTraffic) {
  struct Case {
    const char* volume;
    const char* speed;
  } cases[] = {{"2147483647", "100"}, {"1000", "0"}, {"-1", "-1"}};  // not a number is in the unit table: the tool refuses it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.volume) + " / " + c.speed);
    std::filesystem::remove(prefs_);
    ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set trafficvolume int " + c.volume).exitCode, 0);
    ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set trafficspeed float " + c.speed).exitCode, 0);
    const std::string report = (dir_ / "report.json").string();
    const ProcessResult r =
        RunProgram("--headless --mode traffic --frames 30 --prefs " + prefs_ + " --report " + report);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(report);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Field(json, "frames"), 30) << json;
    EXPECT_LE(Field(json, "traffic_slots"), 6 * 10) << "six lanes of at most ten cars";
    EXPECT_NE(r.out.find("\"trafficvolume\" = " + std::string(c.volume)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"trafficspeed\""), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace tv::app
