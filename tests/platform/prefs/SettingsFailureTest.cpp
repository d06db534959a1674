// Writes that fail must say so, a store we may only read is still read, and several
// processes creating one new file at once lose nothing they were told was saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/base/Log.h"
#include "platform/prefs/SettingsStore.h"
#include "support/SmallDisk.h"

namespace tv {
namespace {

using testing::ScratchDir;

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

TEST(SettingsFailure, ALockHeldPastTheTimeoutFailsTheWriteWithOneErrorAndTheValueStaysForTheSession) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  SettingsStore::OpenFile(path)->SetInt("coins", 1);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto store = SettingsStore::OpenFile(path, /*busyTimeoutMs=*/100);
  EXPECT_EQ(store->GetInt("coins"), 1) << "a writer's lock does not stop reading";
  const uint64_t mark = Log::Mark();
  EXPECT_FALSE(store->SetInt("coins", 2));
  EXPECT_FALSE(store->SetInt("coins", 3));
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), 1u) << "one error for a run of failures";
  EXPECT_NE(store->SaveProblem().find("locked"), std::string::npos) << store->SaveProblem();
  EXPECT_EQ(store->GetInt("coins"), 3);

  ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_TRUE(store->SetInt("coins", 4));
  EXPECT_TRUE(store->SaveProblem().empty());
  store.reset();
  EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("coins"), 4);
}

// The test runs as root, who may write anything; a child that becomes another user
// meets the permissions a player would. Its exit code names the first check that failed.
int AsOtherUser(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(body());
  }
  return WaitFor(pid);
}

TEST(SettingsFailure, AStoreThatCanOnlyBeReadIsReadAndSaysChangesAreNotKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  struct Case {
    const char* name;
    mode_t folderMode, fileMode;
  };
  // Another user's file in its own folder; a read-only file in a folder anyone may write to.
  for (const Case& c : {Case{"unwritable folder", 0755, 0644}, Case{"read-only file", 0777, 0444}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.File("settings.db");
    SettingsStore::OpenFile(path)->SetInt("lanefarer_record", 777);
    ASSERT_EQ(chmod(dir.path().c_str(), c.folderMode), 0);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    const std::string before = testing::ReadBytes(path);

    const int status = AsOtherUser([&] {
      const uint64_t mark = Log::Mark();
      auto store = SettingsStore::OpenFile(path, 100);
      if (store->GetInt("lanefarer_record") != 777) return 1;
      if (!Log::ContainsSince(mark, "changes will not be kept")) return 2;
      if (Log::CountSince(mark, LogLevel::Error) != 0) return 3;
      if (store->SetInt("lanefarer_record", 5)) return 4;
      if (store->GetInt("lanefarer_record") != 5 || store->SaveProblem().empty()) return 5;
      return 0;
    });
    EXPECT_TRUE(ExitedWith(status, 0)) << "failed check " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(testing::ReadBytes(path), before);
    EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("lanefarer_record"), 777);
  }
}

// A disk that is full at launch: the store is read as it stands, whether its last
// commits are still in the write-ahead log (another copy of the game has it open)
// or not, and used read-only; no error, since nothing was lost.
TEST(SettingsFailure, AStoreOnAFullDiskIsReadAndUsedReadOnly) {
  ScratchDir dir;
  testing::SmallDisk disk(dir.path() / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
  for (const bool otherCopyOpen : {false, true}) {
    SCOPED_TRACE(otherCopyOpen ? "commits still in the log" : "closed cleanly");
    const std::string path = disk.File(otherCopyOpen ? "open.db" : "closed.db");
    auto other = SettingsStore::OpenFile(path);
    ASSERT_TRUE(other->SetInt("lanefarer_record", 4242));
    if (!otherCopyOpen) other.reset();
    disk.Fill();
    const uint64_t mark = Log::Mark();
    auto store = SettingsStore::OpenFile(path, 100);
    EXPECT_EQ(store->GetInt("lanefarer_record"), 4242);
    EXPECT_EQ(store->ReadProblem(), "");
    EXPECT_FALSE(store->SetInt("lanefarer_record", 1));
    EXPECT_NE(store->SaveProblem(), "");
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), otherCopyOpen ? 1u : 0u) << "only a write that failed is an error";
    store.reset();
    other.reset();
    disk.Free();
    EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("lanefarer_record"), 4242);
  }
}

// A batch that meets a full disk halfway is saved whole or not at all.
TEST(SettingsFailure, ABatchThatFillsTheDiskSavesNoneOfIt) {
  ScratchDir dir;
  testing::SmallDisk disk(dir.path() / "disk", 256);
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
  const std::string path = disk.File("settings.db");
  std::vector<std::pair<std::string, SettingsStore::Value>> batch;
  for (int i = 0; i < 3000; ++i) batch.emplace_back("currentcar" + std::to_string(i) + "status", std::string(80, 'x'));
  {
    auto store = SettingsStore::OpenFile(path);
    ASSERT_TRUE(store->SetInt("lanefarer_record", 7));
    EXPECT_FALSE(store->PutAll(batch)) << "3000 rows of 80 bytes do not fit in 256 KB";
    EXPECT_EQ(store->GetString("currentcar2999status"), std::string(80, 'x')) << "the session still has them";
  }
  auto reopened = SettingsStore::OpenFile(path);
  EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"lanefarer_record"});
  EXPECT_EQ(reopened->GetInt("lanefarer_record"), 7);

  const std::string roomy = dir.File("settings.db");
  EXPECT_TRUE(SettingsStore::OpenFile(roomy)->PutAll({{"a", int32_t{1}}, {"b", 2.5f}, {"a", int32_t{3}}}));
  EXPECT_EQ(SettingsStore::OpenFile(roomy)->GetInt("a"), 3) << "a key given twice keeps its last value";
}

// Rounds of writers that all open one new file at the same moment; in each round one
// of them is killed right after its first value was acknowledged. Every value any of
// them was told was saved must be in the file afterwards.
TEST(SettingsFailure, WritersCreatingOneNewFileAtOnceLoseNothingAcknowledged) {
  constexpr int kRounds = 40;
  constexpr int kWriters = 4;
  constexpr int kValues = 10;
  for (int round = 0; round < kRounds; ++round) {
    ScratchDir dir;
    const std::string path = dir.File("settings.db");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> pids;
    std::vector<int> acks;
    for (int w = 0; w < kWriters; ++w) {
      int ack[2];
      ASSERT_EQ(pipe(ack), 0);
      const pid_t pid = fork();
      if (pid == 0) {
        close(start[1]);
        close(ack[0]);
        char go;
        if (read(start[0], &go, 1) != 0) _exit(10);  // released when the parent closes the pipe
        auto store = SettingsStore::OpenFile(path);
        for (int32_t v = 0; v < kValues; ++v) {
          if (!store->SetInt("w" + std::to_string(w) + "_" + std::to_string(v), v)) _exit(11);
          if (write(ack[1], &v, sizeof v) != sizeof v) _exit(12);
        }
        _exit(0);
      }
      ASSERT_GT(pid, 0);
      close(ack[1]);
      pids.push_back(pid);
      acks.push_back(ack[0]);
    }
    close(start[0]);
    close(start[1]);

    std::vector<int32_t> acknowledged(kWriters, -1);
    int32_t v = 0;
    const int victim = round % kWriters;
    if (read(acks[victim], &v, sizeof v) == sizeof v) acknowledged[victim] = v;
    kill(pids[victim], SIGKILL);
    for (int w = 0; w < kWriters; ++w) {
      const int status = WaitFor(pids[w]);
      if (w != victim) {
        EXPECT_TRUE(ExitedWith(status, 0)) << "round " << round << " writer " << w << " status " << status;
      }
      while (read(acks[w], &v, sizeof v) == sizeof v) acknowledged[w] = v;
      close(acks[w]);
    }

    const uint64_t mark = Log::Mark();
    auto store = SettingsStore::OpenFile(path);
    EXPECT_TRUE(Log::Since(mark).empty()) << "round " << round << ": the file should open cleanly";
    for (int w = 0; w < kWriters; ++w)
      for (int32_t i = 0; i <= acknowledged[w]; ++i)
        EXPECT_EQ(store->GetInt("w" + std::to_string(w) + "_" + std::to_string(i), -1), i)
            << "round " << round << " writer " << w;
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace tv
