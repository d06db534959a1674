// The settings file on disk: what survives closing, another process, and a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "PrefsTestSupport.h"
#include "platform/base/Log.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {
namespace {

using testing::ScratchDir;

TEST(SettingsFile, ValuesSurviveClosingAndReopening) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  const float nan = std::bit_cast<float>(0x7fc00123u);  // a NaN with a payload
  {
    auto store = SettingsStore::OpenFile(path);
    store->SetInt("coins", -42);
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("volume", 0.1f);
    store->SetFloat("negzero", -0.0f);
    store->SetFloat("nan", nan);
    store->SetFloat("big", std::numeric_limits<float>::max());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    // The explicit length keeps the embedded NUL; built from the literal alone, the string would
    // end after "Ro".
    store->SetString("name", std::string("Ro\0sa", 5));
    store->SetString("empty", "");
    store->SetInt("retyped", 1);
    store->SetString("retyped", "now text");
    store->SetInt("deleted", 3);
    store->DeleteKey("deleted");
  }
  // Marked after the writing store is gone, so the check for an empty log covers the reopening and
  // the reads only.
  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("coins"), -42);
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  // Compared as bits because == cannot tell -0.0 from 0.0, and a NaN is not equal even to itself.
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("negzero")), 0x80000000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("nan")), 0x7fc00123u);
  EXPECT_EQ(store->GetFloat("big"), std::numeric_limits<float>::max());
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetString("name"), std::string("Ro\0sa", 5));
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("retyped"), "now text");
  EXPECT_FALSE(store->HasKey("deleted"));
  // Eleven keys were set and one deleted; "retyped" counts once because its second set replaced
  // the first.
  EXPECT_EQ(store->Keys().size(), 10u);
  EXPECT_TRUE(Log::Since(mark).empty());
  // Read with another type, it is the reader's default, said once.
  EXPECT_EQ(store->GetInt("retyped", -1), -1);
  EXPECT_EQ(store->GetInt("retyped", -1), -1);
  const std::vector<LogEntry> said = Log::Since(mark);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].message.find("\"retyped\" is a string, not an int"), std::string::npos) << said[0].message;
}

TEST(SettingsFile, DeleteAllReachesTheFile) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  {
    auto store = SettingsStore::OpenFile(path);
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteAll();
    // A write after the wipe must survive it, so the deletion has to reach the file before this
    // value does.
    store->SetInt("after", 3);
  }
  EXPECT_EQ(SettingsStore::OpenFile(path)->Keys(), std::vector<std::string>{"after"});
}

TEST(SettingsFile, TwoStoresOnOneFileSeeEachOthersSavesAfterReopening) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  auto first = SettingsStore::OpenFile(path);
  auto second = SettingsStore::OpenFile(path);
  // Both stores were opened before either wrote, so neither loaded the other's key. A store that
  // saved by rewriting the file from its own memory would drop "from_first" here.
  first->SetInt("from_first", 1);
  second->SetInt("from_second", 2);
  first.reset();
  second.reset();
  auto reopened = SettingsStore::OpenFile(path);
  EXPECT_EQ(reopened->GetInt("from_first"), 1);
  EXPECT_EQ(reopened->GetInt("from_second"), 2);
}

TEST(SettingsFile, MissingFolderIsNotCreatedAndNothingClaimsToBeSaved) {
  ScratchDir dir;
  auto store = SettingsStore::OpenFile(dir.File("a/b/settings.db"));
  EXPECT_FALSE(store->SetInt("x", 1));
  EXPECT_EQ(store->GetInt("x"), 1);
  EXPECT_FALSE(store->SaveProblem().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
}

TEST(SettingsFile, UnusablePathFallsBackToASessionStoreWithAnError) {
  ScratchDir dir;
  testing::WriteBytes(dir.File("plainfile"), "x");
  // Two ways to be unusable: a path that runs through a regular file as if it were a folder, and a
  // path that is itself a folder.
  for (const std::string& path : {dir.File("plainfile/settings.db"), dir.path().string()}) {
    SCOPED_TRACE(path);
    const uint64_t mark = Log::Mark();
    auto store = SettingsStore::OpenFile(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), 1u);
    EXPECT_TRUE(Log::ContainsSince(mark, path));
    EXPECT_FALSE(store->SetInt("still", 1));
    EXPECT_EQ(store->GetInt("still"), 1);
    EXPECT_NE(store->SaveProblem().find(path), std::string::npos) << store->SaveProblem();
  }
  // The file in the way is not a settings file, so recovery must neither change it nor move it
  // aside as damaged.
  EXPECT_EQ(testing::ReadBytes(dir.File("plainfile")), "x");
  EXPECT_TRUE(testing::FilesStartingWith(dir.path(), "plainfile.damaged").empty());
}

TEST(SettingsFile, ReadOnlyFileIsReadButNotTouched) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  SettingsStore::OpenFile(path)->SetInt("coins", 5);
  const std::string before = testing::ReadBytes(path);
  // The permission is dropped only after the temporary store above has written the value and
  // closed the file.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_TRUE(Log::ContainsSince(mark, "read-only"));
  store->SetInt("coins", 6);
  EXPECT_EQ(store->GetInt("coins"), 6);
  store.reset();
  EXPECT_EQ(testing::ReadBytes(path), before);
}

// Runs `body` in a child process that leaves with _exit, away from gtest's state.
template <typename Body>
pid_t Spawn(Body body) {
  const pid_t pid = fork();
  // Leaving with _exit skips the exit handlers and the flushing of output buffers copied from the
  // parent. The child also never returns into the test, where its copy of the ScratchDir would
  // delete the folder the parent still uses. If fork fails the result is -1, which callers check.
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so EINTR means try again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(SettingsFile, ValuesWrittenByAnotherProcessAreReadHere) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  // The temporary store is closed at the end of this statement, so no open SQLite connection is
  // carried across the fork, which SQLite does not allow.
  SettingsStore::OpenFile(path)->SetInt("before", 1);

  const pid_t child = Spawn([&] {
    auto store = SettingsStore::OpenFile(path);
    // The result, 1 + 10 = 11, also proves that the child read the parent's value.
    store->SetInt("child_int", store->GetInt("before") + 10);
    store->SetFloat("child_float", 0.3f);
    store->SetString("child_string", "from the child");
  });
  ASSERT_GT(child, 0);
  const int status = ExitStatus(child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = SettingsStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("child_int"), 11);
  EXPECT_EQ(store->GetFloat("child_float"), 0.3f);
  EXPECT_EQ(store->GetString("child_string"), "from the child");
}

// A child writes in a tight loop and reports each value once its set returned;
// it is killed with SIGKILL mid-loop. Everything it reported must be on disk.
class KilledWriter : public ::testing::TestWithParam<int> {};

// The pipe carries the acknowledgements: the child sends `i` only after both of its sets returned,
// and the parent compares the last number received with what the reopened file holds.
TEST_P(KilledWriter, KeepsEveryAcknowledgedValue) {
  const int acksBeforeKill = GetParam();
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);

  const pid_t child = Spawn([&] {
    close(fds[0]);
    auto store = SettingsStore::OpenFile(path);
    // The loop has no end of its own; the child stops when it is killed, or with code 3 if an
    // acknowledgement cannot be sent.
    for (int32_t i = 0;; ++i) {
      store->SetInt("counter", i);
      store->SetString("entry_" + std::to_string(i % 50), std::to_string(i));
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  });
  ASSERT_GT(child, 0);
  // The parent must give up its copy of the write end, or the draining loop after the kill would
  // wait forever instead of meeting end of file.
  close(fds[1]);

  // Highest value acknowledged so far, -1 for none. Values count from 0, so last + 1 is the number
  // received: for 400 acknowledgements the reading stops at last = 399.
  int32_t last = -1;
  int32_t value = 0;
  while (last + 1 < acksBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) last = value;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  const int status = ExitStatus(child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
  // Acks already in the pipe were sent before the kill.
  while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
  close(fds[0]);
  ASSERT_GE(last, acksBeforeKill - 1);

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  EXPECT_TRUE(Log::Since(mark).empty()) << "the file should open cleanly";
  // The write after the last ack may also have landed, never fewer.
  const int32_t counter = store->GetInt("counter", -1);
  // The kill can land after the counter was saved but before its acknowledgement was sent, so one
  // step ahead is allowed.
  EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs acknowledged " << last;
  // Entries reuse 50 slots, so only the latest 50 values can still be there. With last = 399 the
  // loop covers 350 to 399; an unacknowledged 400 would go to slot 0 and replace 350, which is
  // last - 49. With fewer than 50 values the loop starts at 0.
  for (int32_t i = std::max(0, last - 49); i <= last; ++i) {
    // The "-1" default turns a missing slot into a failed comparison; std::stoi would throw on
    // text without a number.
    const int32_t stored = std::stoi(store->GetString("entry_" + std::to_string(i % 50), "-1"));
    // The oldest slot is the one the unacknowledged write may have reached.
    EXPECT_TRUE(stored == i || (i == last - 49 && stored == last + 1)) << "entry_" << i % 50 << " holds " << stored;
  }
  EXPECT_TRUE(testing::FilesStartingWith(dir.path(), "settings.db.damaged").empty());
}

// 1: killed right after the file was created; 400: well into the loop.
INSTANTIATE_TEST_SUITE_P(AfterAcks, KilledWriter, ::testing::Values(1, 400));

}  // namespace
}  // namespace tv
