// The save tools and cloud progress, run as separate processes the way a player
// (or two machines sharing a synced folder) would run them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "RunProgram.h"
#include "support/SmallDisk.h"

namespace tv::app {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process for each step and judges it by exit codes, printed
// text and the files it leaves. Each test gets a fresh folder with subfolders a and b, one
// settings store per player. Set and Get go through the program's own prefs commands, so a value
// read back has been through the store on disk and nothing passes between steps in memory. A test
// usually fills a store with Set, runs a save command or a short headless game, then compares with
// Get. Exit code 2 goes with refused input or targets, 1 with a store that cannot be used.
class SaveCommandTest : public ::testing::Test {
 protected:
  // The process id and test name keep test programs running side by side out of each other's
  // folders. An id can come round again, so whatever an earlier run left under the same name is
  // removed first.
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
  // The assertion returns from this helper only: when the command fails the test is marked failed,
  // but its body carries on. The key reaches a shell unquoted, so it has to be a plain word.
  void Set(const char* who, const std::string& key, int value) {
    ASSERT_EQ(RunProgram(Prefs(who) + " prefs set " + key + " int " + std::to_string(value)).exitCode, 0);
  }
  // Trailing newlines and blanks are cut, so "4242\n" compares as "4242". The exit code is not
  // looked at; an error message lands in the same output and would then fail the caller's
  // comparison.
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
  // currentcar2status comes out as the third entry, so the list counts cars from 0. The text stops
  // after that entry, which leaves the length of the list open.
  EXPECT_NE(decoded.out.find("\"cars\": [0, 0, 1"), std::string::npos) << decoded.out;

  // Nothing has been set in b's store, so the values read from it below can only have come from
  // the file.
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
  // The extra parentheses round the first iterator keep this from being parsed as the declaration
  // of a function.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the program is started to read it.
  std::ofstream(dir_ / "cut.bin", std::ios::binary) << bytes.substr(0, bytes.size() - 1);
  std::ofstream(dir_ / "text.bin") << "coins = 999999\n";
  for (const char* name : {"cut.bin", "text.bin", "missing.bin"}) {
    const ProcessResult r = RunProgram(Prefs("b") + " save import " + (dir_ / name).string());
    EXPECT_EQ(r.exitCode, 2) << name;
    // The message has to name the file, and the record has to be unchanged after each attempt, not
    // just after the last one.
    EXPECT_NE(r.out.find(name), std::string::npos) << r.out;
    EXPECT_EQ(Get("b", "lanefarer_record"), "7") << name;
  }
  // Exit code 2 is the same for all three files; this checks that the cut one is reported as
  // ending too early.
  EXPECT_NE(RunProgram(Prefs("b") + " save import " + (dir_ / "cut.bin").string()).out.find("the stream ends inside"),
            std::string::npos);
  EXPECT_EQ(RunProgram(Prefs("b") + " save fetch x").exitCode, 2);
}

TEST_F(SaveCommandTest, AnImportKeepsTheProgressItReplaces) {
  Set("a", "lanefarer_record", 5000);
  Set("b", "lanefarer_record", 30);
  Set("b", "currentcar3status", 1);
  const std::string record = (dir_ / "record.bin").string();
  ASSERT_EQ(RunProgram(Prefs("a") + " save export " + record).exitCode, 0);
  const ProcessResult imported = RunProgram(Prefs("b") + " save import " + record);
  ASSERT_EQ(imported.exitCode, 0) << imported.out;
  EXPECT_EQ(Get("b", "lanefarer_record"), "5000");
  const size_t at = imported.out.find("kept in ");
  ASSERT_NE(at, std::string::npos) << imported.out;
  // "kept in " is 8 characters long, so the path starts at at + 8. It runs to the end of the
  // output, and pop_back drops the closing newline; text printed after the path would break this.
  std::string backup = imported.out.substr(at + 8);
  backup.pop_back();
  EXPECT_EQ(fs::path(backup).parent_path(), dir_ / "b");
  // The backup goes through the same import command as an exported record. Both values below were
  // set only in b before the first import, so the backup must have been taken before anything was
  // replaced.
  ASSERT_EQ(RunProgram(Prefs("b") + " save import " + backup).exitCode, 0);
  EXPECT_EQ(Get("b", "lanefarer_record"), "30");
  EXPECT_EQ(Get("b", "currentcar3status"), "1");
}

// The targets that would destroy the game's own files: the settings file under any
// name, SQLite's files beside it, a record backup, the cloud folder's record.
TEST_F(SaveCommandTest, TheGamesOwnFilesAreNeverReplaced) {
  Set("a", "lanefarer_record", 4242);
  const fs::path store = dir_ / "a" / "settings.db";
  const fs::path backup = dir_ / "a" / "save-before-download-2027-01-01-000000-01.bin";
  const fs::path cloud = dir_ / "cloud";
  // The content is no real record, so the refusal cannot depend on the file decoding as one.
  std::ofstream(backup) << "kept";
  fs::create_directories(cloud / "trevolant-progress");
  fs::create_symlink(store, dir_ / "link.db");
  // The store is named directly, through b/../a and through a symbolic link, so comparing the text
  // of two paths would not catch every row. Reports and screenshots are covered too, as they also
  // write to a path the user gives.
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"save export " + store.string(), "is the settings store's own file"},
      {"save export " + store.string() + "-wal", "own file"},
      {"save export " + store.string() + "-journal", "own file"},
      {"save export " + (dir_ / "b" / ".." / "a" / "settings.db").string(), "own file"},
      {"save export " + (dir_ / "link.db").string(), "own file"},
      {"save export " + backup.string(), "is a backup of saved progress"},
      {"--cloud " + cloud.string() + " save export " + (cloud / "trevolant-progress" / "v1.sgv").string(), "cloud folder"},
      {"--headless --frames 1 --report " + store.string(), "--report: '"},
      {"--headless --frames 1 --report " + store.string() + "-shm", "own file"},
      {"--frames 1 --screenshot " + store.string(), "--screenshot: '"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = RunProgram(Prefs("a") + " " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(Get("a", "lanefarer_record"), "4242") << c.args;
  }
  std::ifstream in(backup);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "kept");
  // An empty folder shows that the refusal came before any file was created there.
  EXPECT_TRUE(fs::is_empty(cloud / "trevolant-progress"));
}

// A store on a disk that is full or read-only is read, and every command that would
// write to it fails; one that could not be read at all (a damaged file that cannot be
// moved aside) makes every command fail. Nothing is ever reported as done.
TEST_F(SaveCommandTest, AStoreThatCannotBeWrittenOrReadFailsEveryCommandThatNeedsIt) {
  testing::SmallDisk disk(dir_ / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
  const std::string prefs = "--prefs " + disk.File("settings.db");
  // Both files lie on the ordinary disk. An export can therefore succeed while the store's disk is
  // full or read-only, and a failure points to the store, not to the target.
  const std::string record = (dir_ / "record.bin").string(), exported = (dir_ / "exported.bin").string();
  // The record to import holds 1 and the store 4242, so an import that got through would show in
  // the final read of each round.
  Set("a", "lanefarer_record", 1);
  ASSERT_EQ(RunProgram(Prefs("a") + " save export " + record).exitCode, 0);
  ASSERT_EQ(RunProgram(prefs + " prefs set lanefarer_record int 4242").exitCode, 0);

  const struct {
    const char* name;
    // make puts the disk into the state and undo takes it back, so the next round starts from a
    // writable disk with room.
    std::function<void()> make, undo;
  } unwritable[] = {
      {"full disk", [&] { disk.Fill(); }, [&] { disk.Free(); }},
      {"read-only disk", [&] { ASSERT_TRUE(disk.SetReadOnly(true)); }, [&] { ASSERT_TRUE(disk.SetReadOnly(false)); }},
  };
  for (const auto& c : unwritable) {
    SCOPED_TRACE(c.name);
    c.make();
    const ProcessResult get = RunProgram(prefs + " prefs get lanefarer_record");
    EXPECT_EQ(get.exitCode, 0) << get.out;
    EXPECT_NE(get.out.find("4242"), std::string::npos) << get.out;
    // Without this the second round could decode the export left by the first and pass without a
    // new one.
    fs::remove(exported);
    ASSERT_EQ(RunProgram(prefs + " save export " + exported).exitCode, 0);
    EXPECT_NE(RunProgram(prefs + " save decode " + exported).out.find("\"lanefarer_record\": 4242"), std::string::npos);
    const ProcessResult import = RunProgram(prefs + " save import " + record);
    EXPECT_EQ(import.exitCode, 1) << import.out;
    EXPECT_NE(import.out.find("cannot be written"), std::string::npos) << import.out;
    EXPECT_EQ(import.out.find("applied"), std::string::npos) << import.out;
    EXPECT_EQ(RunProgram(prefs + " prefs set lanefarer_record int 5").exitCode, 1);
    c.undo();
    // The whole output is compared, newline included, so a leftover warning would fail here as
    // well as a changed value.
    EXPECT_EQ(RunProgram(prefs + " prefs get lanefarer_record").out, "4242\n");
  }

  // The file has to be written before the disk turns read-only; from then on the program cannot
  // move it aside and start a blank store.
  std::ofstream(disk.File("damaged.db")) << std::string(4096, 'z');
  ASSERT_TRUE(disk.SetReadOnly(true));
  const std::string damaged = "--prefs " + disk.File("damaged.db");
  fs::remove(exported);
  for (const std::string& command :
       {std::string("prefs list"), std::string("prefs get lanefarer_record"), "save export " + exported, "save import " + record}) {
    const ProcessResult r = RunProgram(damaged + " " + command);
    EXPECT_EQ(r.exitCode, 1) << command << ": " << r.out;
    // Either message will do, since a command may stop at reading the store or at finding it
    // cannot write.
    EXPECT_TRUE(r.out.find("could not be read") != std::string::npos || r.out.find("cannot be written") != std::string::npos)
        << command << ": " << r.out;
  }
  EXPECT_FALSE(fs::exists(exported)) << "no blank record passes for a backup";
  ASSERT_TRUE(disk.SetReadOnly(false));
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
  // The order of the two runs matters: b can only take over a's progress once a has put it in the
  // folder.
  ASSERT_EQ(RunProgram(Prefs("b") + cloud + " --headless --frames 40").exitCode, 0);
  EXPECT_EQ(Get("b", "lanefarer_record"), "5000");
  EXPECT_EQ(Get("b", "currentcar1status"), "1");
  EXPECT_EQ(Get("b", "TotalTimePlayed"), "900");
  EXPECT_EQ(Get("b", "IsConnectedCloud"), "1");

  // What the download replaced was kept beside the store and comes back on import.
  fs::path backup;
  // rfind with position 0 matches only at the start of the name, so this is a prefix test.
  for (const auto& e : fs::directory_iterator(dir_ / "b"))
    if (e.path().filename().string().rfind("save-before-download-", 0) == 0) backup = e.path();
  ASSERT_FALSE(backup.empty());
  ASSERT_EQ(RunProgram(Prefs("b") + " save import " + backup.string()).exitCode, 0);
  EXPECT_EQ(Get("b", "lanefarer_record"), "30");

  // The first game, run again with more played time than the cloud copy, keeps its own.
  Set("a", "lanefarer_record", 5100);
  ASSERT_EQ(RunProgram(Prefs("a") + cloud + " --headless --frames 40").exitCode, 0);
  // The cloud copy was made with 5000, so 5100 shows that this run did not download it.
  EXPECT_EQ(Get("a", "lanefarer_record"), "5100");
}

}  // namespace
}  // namespace tv::app
