// The saved-games service on a real folder: sign-in, versions and their conflict
// resolution, damaged files, names that try to leave the folder, delete, and a
// writer killed mid-commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/cloud/FolderSavedGames.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Each test gets a folder of its own. SetUp leaves it missing on purpose, so the first sign-in has
// to create it.
class FolderSavedGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time apart.
    dir_ = fs::temp_directory_path() /
           ("trevolant-cloud-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A service on `root` installed on its own engine, activated and signed in.
  struct Machine {
    // Declared before `games`, because members are built in this order and the initializer of
    // `games` already needs the engine. The service itself is handed over as a unique_ptr, so
    // Machine keeps a plain pointer and deletes nothing.
    Engine engine{SettingsStore::InMemory()};
    FolderSavedGames* games;
    explicit Machine(const fs::path& root)
        : games(&static_cast<FolderSavedGames&>(InstallSavedGames(engine, std::make_unique<FolderSavedGames>(root)))) {
      games->Configure({.savedGames = true});
      games->Activate();
    }
    // Completions arrive frames after the call, a sign-in in the second one, so three frames leave
    // one to spare.
    void Frames(int n = 3) {
      for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    // A callback that never comes leaves `result` false and reads as a failed sign-in. It writes
    // to a local, so it must have run by the time Frames() returns. Open, Read and Commit below
    // depend on the same thing.
    bool SignIn() {
      bool result = false;
      games->SignIn([&](bool ok) { result = ok; });
      Frames();
      return result;
    }
    // Starting from Failure makes an open whose callback never ran fail the check when Success is
    // wanted.
    SavedGameMetadata Open(const std::string& name, RequestStatus want = RequestStatus::Success) {
      SavedGameMetadata meta;
      RequestStatus status = RequestStatus::Failure;
      games->Open(name, DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                  [&](RequestStatus s, SavedGameMetadata m) { status = s, meta = m; });
      Frames();
      EXPECT_EQ(status, want) << name;
      return meta;
    }
    std::vector<uint8_t> Read(const SavedGameMetadata& m) {
      std::vector<uint8_t> out;
      games->Read(m, [&](RequestStatus s, std::vector<uint8_t> b) {
        EXPECT_EQ(s, RequestStatus::Success);
        out = std::move(b);
      });
      Frames();
      return out;
    }
    SavedGameMetadata Commit(const SavedGameMetadata& m, std::vector<uint8_t> data, seconds played) {
      SavedGameMetadata after;
      games->Commit(m, {played, "test"}, std::move(data), [&](RequestStatus s, SavedGameMetadata a) {
        EXPECT_EQ(s, RequestStatus::Success);
        after = a;
      });
      Frames();
      return after;
    }
  };

  // Adds one for each name ending in .sgv. A name such as ".tmp-v1.sgv" has that extension too and
  // would count. The folder must exist, or directory_iterator throws.
  size_t VersionFiles(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir_ / name)) n += e.path().extension() == ".sgv";
    return n;
  }
  fs::path dir_;
};

TEST_F(FolderSavedGamesTest, SignInNeedsAUsableFolderAndAnActivatedService) {
  fs::create_directories(dir_);
  Machine m(dir_ / "cloud");
  EXPECT_TRUE(m.SignIn());
  EXPECT_TRUE(fs::is_directory(dir_ / "cloud"));
  // Only the last folder is made: a missing parent is a drive that is not there.
  Machine unmounted(dir_ / "drive" / "cloud");
  EXPECT_FALSE(unmounted.SignIn());
  EXPECT_FALSE(fs::exists(dir_ / "drive"));

  std::ofstream(dir_ / "a-file") << "not a folder";
  Machine blocked(dir_ / "a-file");
  EXPECT_FALSE(blocked.SignIn());

  Engine engine(SettingsStore::InMemory());
  auto& idle = InstallSavedGames(engine, std::make_unique<FolderSavedGames>(dir_ / "other"));
  bool result = true;
  idle.SignIn([&](bool ok) { result = ok; });
  engine.Step(0.016f), engine.Step(0.016f);
  EXPECT_FALSE(result);
}

TEST_F(FolderSavedGamesTest, CompletionsComeInALaterFrame) {
  Machine m(dir_);
  int calls = 0;
  m.games->SignIn([&](bool) { ++calls; });
  m.Frames(1);
  EXPECT_EQ(calls, 0);
  m.Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FolderSavedGamesTest, CommitsAreReadBackAndTheLongestPlayedVersionWins) {
  // Two engines with a service each on one folder stand for two devices that share it.
  Machine a(dir_), b(dir_);
  ASSERT_TRUE(a.SignIn() && b.SignIn());
  // Opening a name nobody has committed succeeds with an empty version and no played time, and
  // this metadata is a valid base for the first commit.
  SavedGameMetadata fresh = a.Open("progress");
  EXPECT_TRUE(fresh.version.empty());
  EXPECT_EQ(fresh.totalTimePlayed.count(), 0);
  EXPECT_TRUE(a.Read(fresh).empty());

  const SavedGameMetadata first = a.Commit(fresh, {1, 2, 3}, seconds(100));
  EXPECT_EQ(first.totalTimePlayed, seconds(100));
  // The other machine committed while apart, with more played time: both versions
  // are there, an open takes the longer one.
  b.Commit(b.Open("progress"), {7, 7}, seconds(500));
  const SavedGameMetadata seen = a.Open("progress");
  EXPECT_EQ(seen.totalTimePlayed, seconds(500));
  EXPECT_EQ(a.Read(seen), (std::vector<uint8_t>{7, 7}));

  // A commit supersedes what it beats and leaves what beats it.
  a.Commit(seen, {9}, seconds(300));
  // The 500 s version beats the new 300 s one, so both files stay and an open still takes 500.
  EXPECT_EQ(VersionFiles("progress"), 2u);
  EXPECT_EQ(a.Open("progress").totalTimePlayed, seconds(500));
  // Committed on the same older metadata as before. 600 s beats both 500 and 300, so those two
  // files go and one is left.
  a.Commit(seen, {8}, seconds(600));
  EXPECT_EQ(VersionFiles("progress"), 1u);
  EXPECT_EQ(a.Read(a.Open("progress")), (std::vector<uint8_t>{8}));
}

TEST_F(FolderSavedGamesTest, DamagedVersionsAreSkippedAndStrangeNamesRefused) {
  Machine m(dir_);
  ASSERT_TRUE(m.SignIn());
  // The only commit so far, so the first entry of the directory listing below must be this
  // version's file.
  m.Commit(m.Open("progress"), {1, 2, 3, 4}, seconds(50));
  // A longer version that arrived cut short, and a temporary file of a dead writer.
  const fs::path good = fs::directory_iterator(dir_ / "progress")->path();
  std::ifstream in(good, std::ios::binary);
  // The extra parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes[13] = 0x01;  // far more played time ...
  std::ofstream(dir_ / "progress" / "v9999999999999999-cut.sgv", std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  // Full length, but under a temporary name. If this file or the cut one were taken, the patched
  // played time would show instead of 50 s.
  std::ofstream(dir_ / "progress" / ".tmp-v1.sgv", std::ios::binary) << bytes;
  const SavedGameMetadata open = m.Open("progress");
  EXPECT_EQ(open.totalTimePlayed, seconds(50));
  EXPECT_EQ(m.Read(open), (std::vector<uint8_t>{1, 2, 3, 4}));

  for (const char* name : {"", "../escape", "a/b", ".hidden", "with space"}) m.Open(name, RequestStatus::Failure);
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape"));
}

TEST_F(FolderSavedGamesTest, DeleteRemovesEveryVersion) {
  Machine m(dir_);
  ASSERT_TRUE(m.SignIn());
  m.Commit(m.Open("progress"), {1}, seconds(5));
  // No frame runs before the next check, so the folder has to be gone when Delete returns.
  m.games->Delete(m.Open("progress"));
  EXPECT_FALSE(fs::exists(dir_ / "progress"));
  EXPECT_TRUE(m.Open("progress").version.empty());
}

// A writer killed at a random moment of a commit loop leaves the folder with a
// readable latest version: the one before or the new one, never a torn file.
TEST_F(FolderSavedGamesTest, AWriterKilledMidCommitLeavesAReadableVersion) {
  // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(18);
  for (int trial = 0; trial < 100; ++trial) {
    {
      Machine m(dir_);
      ASSERT_TRUE(m.SignIn());
      // A complete version to fall back on if the kill comes before the child's first commit. Its
      // zero bytes match its played time of 0.
      m.Commit(m.Open("progress"), std::vector<uint8_t>(2048, 0), seconds(0));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Machine m(dir_);
      m.SignIn();
      SavedGameMetadata meta = m.games->Latest("progress").value();
      // Each version's bytes all equal its played time, so a mixed file shows.
      for (int played = 1;; ++played) {
        m.games->Commit(meta, {seconds(played), "kill"}, std::vector<uint8_t>(2048, static_cast<uint8_t>(played)),
                        [](RequestStatus, SavedGameMetadata) {});
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes while the folder is checked, and no
    // zombie stays behind.
    waitpid(child, &status, 0);

    Machine check(dir_);
    ASSERT_TRUE(check.SignIn());
    const SavedGameMetadata latest = check.Open("progress");
    ASSERT_FALSE(latest.version.empty()) << "trial " << trial;
    const std::vector<uint8_t> data = check.Read(latest);
    ASSERT_EQ(data.size(), 2048u) << "trial " << trial;
    // Milliseconds to seconds, then cut to a byte just as the writer does: 300 s is 300000 ms,
    // gives 300 and wraps to 44, the value that filled that version.
    const auto played = static_cast<uint8_t>(latest.totalTimePlayed.count() / 1000);
    EXPECT_EQ(std::count(data.begin(), data.end(), played), 2048) << "trial " << trial;
    // Leftovers with more played time would beat the next trial's starting version of 0 s.
    fs::remove_all(dir_);
  }
}

}  // namespace
}  // namespace tv
