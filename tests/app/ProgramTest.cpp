// The program's command line, run as a separate process as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/RunReport.h"

namespace tv::app {
namespace {

struct ProcessResult {
  int exitCode;
  std::string out;
};

// Runs the program with a shell command line; stderr is folded into the output.
ProcessResult RunProgram(const std::string& args) {
  const std::string cmd = std::string(TREVOLANT_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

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
      {{"--fixed-dt", "2"}, "at most 1"},
      {{"--seed", "abc"}, "whole number"},
      {{"--prefs", ""}, "file name"},
      {{"--cloud", ""}, "--cloud needs a folder"},
      {{"--open", "garage"}, "--open takes settings, consent, shop, pause or gameover"},
      {{"--open", "gameover"}, ""},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"fly"}, "unknown command 'fly'"},
      {{"--prefs", "x.db", "prefs", "get", "k"}, ""},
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

TEST_F(ProgramTest, OpenGameOverEndsTheRunForItsPicture) {
  const std::string report = (dir_ / "report.json").string();
  const ProcessResult r = RunProgram("--headless --frames 240 --mode traffic --autopilot --open gameover --prefs " +
                                     prefs_ + " --report " + report);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  FILE* f = fopen(report.c_str(), "r");
  ASSERT_TRUE(f);
  std::string json(4096, '\0');
  json.resize(fread(json.data(), 1, json.size(), f));
  fclose(f);
  EXPECT_NE(json.find("\"lives\": 0"), std::string::npos) << json;
}

TEST_F(ProgramTest, BadOptionExitsTwoAndPrefsToolRoundTrips) {
  EXPECT_EQ(RunProgram("--frames banana").exitCode, 2);
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set lanefarer_record int 1200").exitCode, 0);
  const ProcessResult get = RunProgram("--prefs " + prefs_ + " prefs get lanefarer_record");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "1200\n");
  EXPECT_EQ(RunProgram("--prefs " + prefs_ + " prefs set k int 99999999999").exitCode, 2);
  EXPECT_NE(RunProgram("--prefs " + prefs_ + " prefs get missing").exitCode, 0);
  const ProcessResult version = RunProgram("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("trevolant ", 0), 0u);
}

}  // namespace
}  // namespace tv::app
