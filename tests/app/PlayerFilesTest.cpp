// Where the player's files go with the default settings store (the XDG folders),
// private to the player, and the one-time move of an older install's files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/PlayerFiles.h"
#include "RunProgram.h"

namespace tv::app {
namespace {

namespace fs = std::filesystem;

// Checks both the files a real run leaves under redirected XDG folders and the paths
// PlayerFilesFor works out inside the test process. The fixture gives each test a home of its own,
// and Env turns it into the variables each child run gets, so successive runs in a test see the
// same files. Mode yields the permission bits, or 0 when stat fails, so a missing file fails a
// comparison with 0700 or 0600 just as a wrong mode does.
unsigned Mode(const fs::path& p) {
  struct stat st{};
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class PlayerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("trevolant-home-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }
  // HOME is redirected along with the three XDG folders, so a path built from HOME also lands in
  // the temporary folder and not among the real user's files.
  std::string Env() const {
    return "HOME=" + home_.string() + " XDG_DATA_HOME=" + (home_ / "data").string() +
           " XDG_STATE_HOME=" + (home_ / "state").string() + " XDG_CACHE_HOME=" + (home_ / "cache").string();
  }
  fs::path home_;
};

TEST_F(PlayerFilesTest, AFirstRunMakesPrivateFoldersAndFiles) {
  const ProcessResult r = RunProgram("--headless --frames 2", Env());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Mode(home_ / "data"), 0700u) << "made on the way, private too";
  EXPECT_EQ(Mode(home_ / "data" / "trevolant"), 0700u);
  EXPECT_EQ(Mode(home_ / "data" / "trevolant" / "settings.db"), 0600u);
  EXPECT_EQ(Mode(home_ / "state" / "trevolant"), 0700u);
  EXPECT_EQ(Mode(home_ / "state" / "trevolant" / "trevolant.log"), 0600u);
}

TEST_F(PlayerFilesTest, AnOlderInstallsFilesMoveOnceAndNothingIsLost) {
  const fs::path data = home_ / "data" / "trevolant", state = home_ / "state" / "trevolant";
  fs::create_directories(data / "analytics");
  fs::create_directories(data / "previews");
  fs::create_directories(state / "analytics");
  // Both folders hold an event log, so the move cannot simply rename the old file over the new
  // one: that would lose the "new" line.
  std::ofstream(data / "analytics" / "events.jsonl") << "{\"event\":\"old\"}\n";
  std::ofstream(state / "analytics" / "events.jsonl") << "{\"event\":\"new\"}\n";
  std::ofstream(data / "previews" / "preview-highway.rgba") << "raw pixels";
  std::ofstream(data / "save-before-download-2026.bin") << "a backup";
  // The program's own tool writes the settings, so the later runs open a real store, and the value
  // 5 can be asked for at the end.
  ASSERT_EQ(RunProgram("prefs set coins int 5", Env()).exitCode, 0);
  // Loosened only after the tool has run, so that it is the runs below that have to bring the
  // modes back to 0700 and 0600.
  fs::permissions(data, fs::perms(0755));
  fs::permissions(data / "settings.db", fs::perms(0644));

  // The second pass makes the same checks on files already moved: old lines added again in front
  // would break the expected beginning.
  for (int run = 0; run < 2; ++run) {
    const ProcessResult r = RunProgram("--headless --frames 2", Env());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Only the beginning is compared, since a run may add events of its own after the two lines.
    EXPECT_EQ(ReadAll(state / "analytics" / "events.jsonl").rfind("{\"event\":\"old\"}\n{\"event\":\"new\"}\n", 0), 0u)
        << "the old lines first, then the new: " << ReadAll(state / "analytics" / "events.jsonl");
    EXPECT_FALSE(fs::exists(data / "analytics"));
    EXPECT_FALSE(fs::exists(data / "previews")) << "raw pictures are taken again as PNG in the cache";
    EXPECT_EQ(ReadAll(data / "save-before-download-2026.bin"), "a backup") << "progress stays where it is";
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(Mode(data / "settings.db"), 0600u);
  }
  EXPECT_NE(RunProgram("prefs get coins", Env()).out.find("5"), std::string::npos);
}

TEST(PlayerFiles, TheDefaultStoreUsesTheXdgFoldersAndAGivenStoreItsOwn) {
  // These change the test process itself, because PlayerFilesFor is called here directly and not
  // in a child run. The paths need not exist: only the returned names are compared.
  setenv("XDG_STATE_HOME", "/x/state", 1);
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  Options o;
  const PlayerFiles xdg = PlayerFilesFor(o);
  EXPECT_EQ(xdg.analyticsDir, "/x/state/trevolant/analytics");
  EXPECT_EQ(xdg.previewDir, "/x/cache/trevolant/previews");
  // A store named by the player takes its folders along: /p/settings.db gives /p/analytics and
  // /p/previews, whatever the XDG variables say.
  o.prefsPath = "/p/settings.db";
  EXPECT_EQ(PlayerFilesFor(o).analyticsDir, "/p/analytics");
  EXPECT_EQ(PlayerFilesFor(o).previewDir, "/p/previews");
  // A store in memory has no folder to stand beside, and both paths come back empty.
  o.prefsPath = ":memory:";
  EXPECT_EQ(PlayerFilesFor(o).analyticsDir, "");
  EXPECT_EQ(PlayerFilesFor(o).previewDir, "");
}

}  // namespace
}  // namespace tv::app
