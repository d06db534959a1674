// The save tools and cloud progress, run as separate processes the way a player
// (or two machines sharing a synced folder) would run them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunProgram.h"

namespace tv::app {
namespace {

namespace fs = std::filesystem;

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("trevolant-save-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // "--prefs <dir>/<who>/settings.db"
  std::string Prefs(const char* who) const { return "--prefs " + (dir_ / who / "settings.db").string(); }
  void Set(const char* who, const std::string& key, int value) {
    ASSERT_EQ(RunProgram(Prefs(who) + " prefs set " + key + " int " + std::to_string(value)).exitCode, 0);
  }
  std::string Get(const char* who, const std::string& key) {
    std::string v = RunProgram(Prefs(who) + " prefs get " + key).out;
    while (!v.empty() && (v.back() == '\n' || v.back() == ' ')) v.pop_back();
    return v;
  }
  fs::path dir_;
};

TEST_F(SaveCommandTest, ExportDecodeAndImportCarryTheRecord) {
  Set("a", "lanefarer_record", 4242);
  Set("a", "nitro", 1);
  Set("a", "currentcar2status", 1);
  Set("a", "selectedcar", 2);
  const std::string file = (dir_ / "record.bin").string();
  ASSERT_EQ(RunProgram(Prefs("a") + " save export " + file).exitCode, 0);
  const ProcessResult decoded = RunProgram(Prefs("a") + " save decode " + file);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.out;
  EXPECT_NE(decoded.out.find("\"lanefarer_record\": 4242"), std::string::npos) << decoded.out;
  EXPECT_NE(decoded.out.find("\"cars\": [0, 0, 1"), std::string::npos) << decoded.out;

  const ProcessResult imported = RunProgram(Prefs("b") + " save import " + file);
  ASSERT_EQ(imported.exitCode, 0) << imported.out;
  EXPECT_EQ(Get("b", "lanefarer_record"), "4242");
  EXPECT_EQ(Get("b", "nitro"), "1");
  EXPECT_EQ(Get("b", "currentcar2status"), "1");
  EXPECT_EQ(Get("b", "selectedcar"), "2");
}

TEST_F(SaveCommandTest, AFileThatDoesNotDecodeExitsTwoAndChangesNothing) {
  Set("b", "lanefarer_record", 7);
  const fs::path file = dir_ / "record.bin";
  ASSERT_EQ(RunProgram(Prefs("b") + " save export " + file.string()).exitCode, 0);
  // The same record cut short by one byte, a foreign file, and no file at all.
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir_ / "cut.bin", std::ios::binary) << bytes.substr(0, bytes.size() - 1);
  std::ofstream(dir_ / "text.bin") << "coins = 999999\n";
  for (const char* name : {"cut.bin", "text.bin", "missing.bin"}) {
    const ProcessResult r = RunProgram(Prefs("b") + " save import " + (dir_ / name).string());
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_NE(r.out.find(name), std::string::npos) << r.out;
    EXPECT_EQ(Get("b", "lanefarer_record"), "7") << name;
  }
  EXPECT_NE(RunProgram(Prefs("b") + " save import " + (dir_ / "cut.bin").string()).out.find("the stream ends inside"),
            std::string::npos);
  EXPECT_EQ(RunProgram(Prefs("b") + " save fetch x").exitCode, 2);
}

TEST_F(SaveCommandTest, TwoGamesOnOneCloudFolderTheOneWithMorePlayedTimeWins) {
  const std::string cloud = " --cloud " + (dir_ / "cloud").string();
  Set("a", "lanefarer_record", 5000);
  Set("a", "currentcar1status", 1);
  Set("a", "TotalTimePlayed", 900);
  Set("b", "lanefarer_record", 30);
  Set("b", "TotalTimePlayed", 60);
  // The first game uploads (nothing in the cloud yet); the second, with less played
  // time, takes the first's progress and its played time.
  ASSERT_EQ(RunProgram(Prefs("a") + cloud + " --headless --frames 40").exitCode, 0);
  ASSERT_EQ(RunProgram(Prefs("b") + cloud + " --headless --frames 40").exitCode, 0);
  EXPECT_EQ(Get("b", "lanefarer_record"), "5000");
  EXPECT_EQ(Get("b", "currentcar1status"), "1");
  EXPECT_EQ(Get("b", "TotalTimePlayed"), "900");
  EXPECT_EQ(Get("b", "IsConnectedCloud"), "1");

  // What the download replaced was kept beside the store and comes back on import.
  fs::path backup;
  for (const auto& e : fs::directory_iterator(dir_ / "b"))
    if (e.path().filename().string().rfind("save-before-download-", 0) == 0) backup = e.path();
  ASSERT_FALSE(backup.empty());
  ASSERT_EQ(RunProgram(Prefs("b") + " save import " + backup.string()).exitCode, 0);
  EXPECT_EQ(Get("b", "lanefarer_record"), "30");

  // The first game, run again with more played time than the cloud copy, keeps its own.
  Set("a", "lanefarer_record", 5100);
  ASSERT_EQ(RunProgram(Prefs("a") + cloud + " --headless --frames 40").exitCode, 0);
  EXPECT_EQ(Get("a", "lanefarer_record"), "5100");
}

}  // namespace
}  // namespace tv::app
