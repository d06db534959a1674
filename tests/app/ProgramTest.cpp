// The program's command line, run as a separate process as a user would run it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Runs the built program with real command lines and judges it by its exit code, its output and
// the JSON report it writes; option parsing and the report's percentiles are tested directly,
// without a process. The fixture gives each test a folder and a settings path inside it, which
// commands share through --prefs: a test typically stores a value with the prefs tool and then
// starts a run that reads it. A report goes either to a file in that folder or, with "--report -",
// into the captured output.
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
  // Good lines stand next to bad ones to fix each limit from both sides: a step of 0.0001 passes
  // while 0.00005 does not. Likewise "-" and "./--headless" are accepted after --report, but a
  // bare "--headless" there is taken as a forgotten value.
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
      {{"--open", "garage"}, "--open takes settings, controls, consent, shop, customise, buy, pause or gameover"},
      {{"--open", "gameover", "--mode", "traffic"}, ""},
      {{"--open", "pause"}, "--open pause acts two seconds into a run; it needs --mode"},
      {{"--open", "settings"}, ""},
      // A forgotten value: the next option is not taken for a file name.
      {{"--report", "--headless"}, "--report needs a file name or -, not the option '--headless'"},
      {{"--cloud", "--frames", "10"}, "--cloud needs a folder name, not the option '--frames'"},
      {{"--prefs", "-x"}, "--prefs needs a file name, not the option '-x'"},
      {{"--screenshot", "--window"}, "--screenshot needs a file name"},
      {{"--data", "--dev"}, "--data needs a folder name"},
      {{"--report", "-"}, ""},
      {{"--report", "./--headless"}, ""},
      // Options that contradict each other.
      {{"--fullscreen", "--headless"}, "--fullscreen needs a window; it cannot be used with --headless"},
      {{"--headless", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--demo", "--mode", "traffic"}, "--demo shows the renderer's demo, not a game; it cannot be used with --mode"},
      {{"--demo"}, ""},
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
  // "--5" after the command word must reach the command unchanged and not be refused as an unknown
  // option.
  const ParseResult sub = ParseOptions({"--prefs", "x.db", "prefs", "set", "k", "int", "--5"});
  EXPECT_EQ(sub.options.command, "prefs");
  EXPECT_EQ(sub.options.commandArgs, (std::vector<std::string>{"set", "k", "int", "--5"}));
}

TEST(RunReportTest, PercentilesByNearestRank) {
  RunReport r;
  // With the values 1 to 100 the rank equals the value: the 50th percentile is the 50th smallest,
  // 50. A report with no frames gives 0.
  for (int i = 1; i <= 100; ++i) r.AddFrameTime(i);
  EXPECT_EQ(r.FramePercentile(50), 50);
  EXPECT_EQ(r.FramePercentile(99), 99);
  EXPECT_EQ(RunReport().FramePercentile(95), 0);
  // The quotes in the value must come out escaped, or the report would not be valid JSON.
  r.SetText("mode", "traffic \"x\"");
  EXPECT_NE(r.ToJson().find("\"mode\": \"traffic \\\"x\\\"\""), std::string::npos);
}

TEST(RunReportTest, PercentilesOfALongRunStayWithinOnePercent) {
  FrameTimes times;
  // Frames of 1 to 100 ms, evenly, far past what is kept exactly; a NaN and a stall too.
  const uint64_t n = 5 * FrameTimes::kExactFrames;
  // i % 1000 runs from 0 to 999, so the times climb in 1000 even steps from 1 ms to 100 ms, over
  // and over.
  for (uint64_t i = 0; i < n; ++i) times.Add(1.0 + 99.0 * static_cast<double>(i % 1000) / 999.0);
  // The NaN and the stall are both counted, hence n + 2 below, yet two odd frames among so many
  // must not shift the percentiles.
  times.Add(std::nan(""));
  times.Add(1e9);
  EXPECT_EQ(times.count(), n + 2);
  for (double p : {1.0, 50.0, 95.0, 99.0}) {
    // The exact answer by nearest rank over one round of 1000 steps: for p = 50 the index is
    // ceil(500 - 1) = 499, and 1 + 99 * 499 / 999 is about 50.45 ms. The 1.1 percent allowed is
    // then about 0.55 ms.
    const double truth = 1.0 + 99.0 * std::ceil(p * 10.0 - 1.0) / 999.0;
    EXPECT_NEAR(times.Percentile(p), truth, truth * 0.011) << p;
  }
  // The bound is loose, far below the 1e9 that was added: it asks only that the stall still shows
  // as the longest frame.
  EXPECT_GT(times.Percentile(100), 1e4);
}

TEST_F(ProgramTest, HeadlessRunWritesItsReport) {
  const std::string report = (dir_ / "report.json").string();
  const ProcessResult r = RunProgram("--headless --frames 120 --fixed-dt 0.02 --prefs " + prefs_ + " --report " + report);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  FILE* f = fopen(report.c_str(), "r");
  ASSERT_TRUE(f);
  std::string json(4096, '\0');
  // The buffer is cut to the bytes really read, so no zero bytes trail the JSON in the searches
  // and messages.
  json.resize(fread(json.data(), 1, json.size(), f));
  fclose(f);
  // 120 frames of 0.02 s make the 2.4 game seconds. Measured values differ from run to run, so for
  // them only the field's name is looked for.
  for (const char* field : {"\"frames\": 120", "\"game_seconds\": 2.4", "\"errors\": 0", "\"frame_ms_p50\"",
                            "\"frame_ms_p99\"", "\"peak_rss_mb\"", "\"startup_ms\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

// A number field of the report's JSON text.
double Field(const std::string& json, const std::string& name) {
  // The number begins after the name and four more characters: two quotes, the colon and the
  // space. stod stops at the first character that is not part of a number, so the rest of the JSON
  // does no harm. A missing field gives -1.
  const size_t at = json.find("\"" + name + "\": ");
  return at == std::string::npos ? -1 : std::stod(json.substr(at + name.size() + 4));
}

TEST_F(ProgramTest, HeldSlowMotionRunsGameTimeAtHalfRate) {
  // The run reads this value from the same store, so it has to be written before the run starts.
  ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set slowmotion int 1").exitCode, 0);
  const ProcessResult r =
      RunProgram("--headless --frames 360 --mode traffic --hold slowmotion --prefs " + prefs_ + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const double game = Field(r.out, "held_game_seconds"), real = Field(r.out, "held_real_seconds");
  // Makes sure that the key was held for more than 3 real seconds, which also rules out a missing
  // field (-1) and a division by zero before the ratio is taken.
  ASSERT_GT(real, 3) << r.out;
  EXPECT_NEAR(game / real, 0.5, 0.01) << r.out;
}

TEST_F(ProgramTest, OpenGameOverEndsTheRunForItsPicture) {
  // Without the autopilot the first run's hint holds the driving interface back.
  for (const char* driver : {"--autopilot", ""}) {
    SCOPED_TRACE(*driver ? driver : "no autopilot");
    // The first pass leaves a settings file behind. Without removing it the second pass would not
    // be a first run, and the hint would not be in the way.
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
  // The stored view, 0, differs from the 2 asked for, so the report shows which of them the run
  // used and the later "prefs get" shows whether the option was written back.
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
  // 3 and -1 are whole numbers outside the range, x is no number, and the last has no value. All
  // four must end with status 2.
  for (const char* bad : {"--camera 3", "--camera -1", "--camera x", "--camera"})
    EXPECT_EQ(RunProgram(bad).exitCode, 2) << bad;
}

TEST_F(ProgramTest, BadOptionExitsTwoAndPrefsToolRoundTrips) {
  EXPECT_EQ(RunProgram("--frames banana").exitCode, 2);
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set lanefarer_record int 1200").exitCode, 0);
  const ProcessResult get = RunProgram("--prefs " + prefs_ + " prefs get lanefarer_record");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "1200\n");
  // 99999999999 does not fit in a 32-bit int, whose largest value is 2147483647, and must be
  // refused rather than cut down.
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set k int 99999999999").exitCode, 2);
  // The quotes are for the shell, which passes an empty key on to the program.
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
  // 3500 frames of 0.04 s give the autopilot at most 140 game seconds to finish the lap.
  const ProcessResult r = RunProgram("--headless --mode race --autopilot --frames 3500 --fixed-dt 0.04 --seed " +
                                     std::to_string(GetParam()) + " --prefs " + prefs_ + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* field : {"\"mode\": \"race\"", "\"track_progress\": \"100%\"", "\"track_ready\": 1", "\"errors\": 0",
                            "\"track_length\"", "\"track_time_task\"", "\"track_prize\"", "\"track_weather\""})
    EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
  // Any of the three cups will do, since the time for a lap depends on the track that the seed
  // generates.
  const bool cup = r.out.find("\"cup\": \"gold\"") != std::string::npos ||
                   r.out.find("\"cup\": \"silver\"") != std::string::npos ||
                   r.out.find("\"cup\": \"bronze\"") != std::string::npos;
  EXPECT_TRUE(cup) << r.out;
}
// Each value reaches the test through GetParam and becomes its --seed, giving three separate
// tests.
INSTANTIATE_TEST_SUITE_P(Seeds, RaceLapTest, ::testing::Values(1, 2, 3));

// Paths that cannot hold a settings file are refused before anything touches them,
// by the tools and by a run alike.
TEST_F(ProgramTest, SettingsPathsThatCannotHoldAStoreAreRefused) {
  // Noted beforehand because the machine may already have such a file; the check at the end asks
  // only that the refused commands did not change that.
  const bool journalBefore = std::filesystem::exists("/dev/null-journal");
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {dir_.string(), "is not a regular file"},
      {"/dev/null", "is not a regular file"},
      {(dir_ / std::string(300, 'n')).string(), "File name too long"},
      {(dir_ / std::string(250, 'n')).string(), "its journal's name must fit"},
      {(dir_ / "no" / "such" / "x.db").string(), "does not exist"},
  };
  const std::string out = (dir_ / "out.bin").string();
  for (const auto& c : cases) {
    // Every path meets a command that writes, one that lists, one that exports and a plain run, so
    // a check made in only one of them would not be enough.
    for (const std::string& command : {std::string("prefs set coins int 5"), std::string("prefs list"), "save export " + out, std::string("--headless --frames 1")}) {
      const ProcessResult r = RunProgram("--prefs " + c.path + " " + command);
      EXPECT_EQ(r.exitCode, 2) << c.path.substr(0, 40) << " " << command << ": " << r.out;
      EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no")) << "no folders are made for --prefs";
  // The export is refused for its settings path, so it must stop before it creates its output.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(std::filesystem::exists("/dev/null-journal"), journalBefore);
}

TEST_F(ProgramTest, ACloudFolderWhoseParentIsMissingIsRefused) {
  // "drive" is never made, so the cloud folder's parent is missing, as with a drive that is not
  // mounted. Making the whole path would quietly put the copy in the wrong place.
  const std::filesystem::path drive = dir_ / "drive";
  const ProcessResult r = RunProgram("--headless --frames 1 --prefs " + prefs_ + " --cloud " + (drive / "cloud").string());
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("does not exist (only the last folder of the path is made)"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(drive));
  // The counterpart: here the parent exists, and the last folder alone is created.
  const ProcessResult made = RunProgram("--headless --frames 1 --prefs " + prefs_ + " --cloud " + (dir_ / "cloud").string());
  EXPECT_EQ(made.exitCode, 0) << made.out;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "cloud"));
}

// The report is replaced whole: whoever holds the earlier one still reads all of it,
// as a report cut short by a second signal would otherwise show.
TEST_F(ProgramTest, TheReportReplacesAnEarlierOneWhole) {
  const std::filesystem::path report = dir_ / "report.json";
  { std::ofstream(report) << "{\"frames\": 1}\n"; }
  // Opened before the run, this descriptor stays with the old file even when another takes over
  // its name. Had the run written into the same file, the read below would show the new text.
  const int earlier = ::open(report.c_str(), O_RDONLY);
  ASSERT_GE(earlier, 0);
  const ProcessResult r = RunProgram("--headless --frames 5 --prefs " + prefs_ + " --report " + report.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  char old[64] = {};
  // The first 64 bytes are more than the short old report holds, so an exact match also shows that
  // nothing was added to it.
  EXPECT_EQ(std::string(old, static_cast<size_t>(::pread(earlier, old, sizeof old, 0))), "{\"frames\": 1}\n");
  ::close(earlier);
  std::ifstream in(report);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find("\"frames\": 5"), std::string::npos) << json;
  // A temporary file still lying in the folder after the run would mean that the replacement did
  // not finish.
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Stores that share a folder keep an event log each, named after the store.
TEST_F(ProgramTest, StoresInOneFolderKeepTheirOwnEventLogs) {
  for (const char* store : {"settings.db", "other.db"}) {
    const std::string prefs = "--prefs " + (dir_ / store).string();
    // Both stores get the same keys before their run, so the two runs start alike; the equal line
    // counts below depend on it.
    for (const char* key : {"veryfirstlaunch", "FirstStart", "GDPR", "GDPR_WINDOW_WAS_SHOWN", "consent.Ads"})
      ASSERT_EQ(RunProgram(prefs + " prefs set " + key + " int 1").exitCode, 0);
    ASSERT_EQ(RunProgram(prefs + " --headless --mode traffic --frames 200").exitCode, 0);
  }
  std::vector<long> lines;
  // The store called settings.db has the plain log name, and any lines of the other store written
  // there would make the counts differ.
  for (const char* log : {"events.jsonl", "other.db-events.jsonl"}) {
    std::ifstream in(dir_ / "analytics" / log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each event ends its line, so the newlines give the number of events.
    lines.push_back(std::count(text.begin(), text.end(), '\n'));
    EXPECT_NE(text.find("\"run_started\""), std::string::npos) << log << ": " << text;
  }
  EXPECT_EQ(lines[0], lines[1]) << "the same run each, and nothing of the other's";
}

TEST_F(ProgramTest, DataFolderThatIsMissingOrEmptyIsRefused) {
  std::filesystem::create_directories(dir_ / "empty");
  // A folder that does not exist, one that exists but holds nothing, and a path beside the
  // settings file where nothing was made must all be refused with a message that names the option.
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
    // The first row has the largest int as volume, which would overflow if it were multiplied into
    // a count of cars before being limited; the others cover a large volume with no speed, and
    // negative values for both.
    const char* speed;
  } cases[] = {{"2147483647", "100"}, {"1000", "0"}, {"-1", "-1"}};  // not a number is in the unit table: the tool refuses it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.volume) + " / " + c.speed);
    // Each case starts from a new store, so nothing that an earlier run saved plays a part.
    std::filesystem::remove(prefs_);
    ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set trafficvolume int " + c.volume).exitCode, 0);
    ASSERT_EQ(RunProgram("--prefs " + prefs_ + " prefs set trafficspeed float " + c.speed).exitCode, 0);
    const std::string report = (dir_ / "report.json").string();
    const ProcessResult r =
        RunProgram("--headless --mode traffic --frames 30 --prefs " + prefs_ + " --report " + report);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(report);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // All 30 frames must be there: the value may be corrected, but the run must not end early
    // because of it.
    EXPECT_EQ(Field(json, "frames"), 30) << json;
    EXPECT_LE(Field(json, "traffic_slots"), 6 * 10) << "six lanes of at most ten cars";
    // The output has to quote the stored volume as it was, for example "trafficvolume" = -1, so
    // the player can find the setting; the speed is looked for by name alone.
    EXPECT_NE(r.out.find("\"trafficvolume\" = " + std::string(c.volume)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"trafficspeed\""), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace tv::app
