// The run's log file under $XDG_STATE_HOME/trevolant: the last five runs, private
// to the player, and a trace at its end when a run dies on a fatal signal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"

namespace tv::app {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process with its state folder pointed at a temporary one, then
// reads back the log it left there. The folder's name joins the process id and the test's name, so
// tests running side by side keep apart. Run passes the folder in through the environment, and Log
// reads the file afresh at each call, so a text taken before a later run does not hold that run's
// lines. The order of runs matters in both tests, because a new run moves the earlier log to a
// numbered name.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_ = fs::temp_directory_path() / ("trevolant-log-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier process with the same id would bring its own numbered
    // logs and upset the checks on which files exist.
    fs::remove_all(state_);
    fs::create_directories(state_);
  }
  void TearDown() override { fs::remove_all(state_); }
  ProcessResult Run(const std::string& args) { return RunProgram(args, "XDG_STATE_HOME=" + state_.string()); }
  std::string Log() { return ReadAll(state_ / "trevolant" / "trevolant.log"); }
  fs::path state_;
};

TEST_F(LogFileTest, EachRunWritesItsLinesWithTimesAndTheLastFiveAreKept) {
  // Six runs are one more than the five kept, so the oldest log has to drop out: the newest has no
  // number, the four before it are .1 to .4, and .5 must not appear.
  for (int run = 0; run < 6; ++run)
    ASSERT_EQ(Run("--headless --prefs :memory: --frames 2 --seed " + std::to_string(run)).exitCode, 0);
  const std::string log = Log();
  EXPECT_NE(log.find("started; data folder: "), std::string::npos) << log;
  EXPECT_NE(log.find("(commit "), std::string::npos) << log;
  // "2027-01-05 02:23:38.123 [info] ..."
  ASSERT_GE(log.size(), 24u);
  // The stamp is 23 characters long: index 4 is the first hyphen of the date, 10 the space before
  // the time, 19 the dot before the milliseconds, and the level starts at 23. The size check above
  // keeps these reads inside the text.
  EXPECT_EQ(log[4], '-');
  EXPECT_EQ(log[10], ' ');
  EXPECT_EQ(log[19], '.');
  EXPECT_EQ(log.substr(23, 7), " [info]");

  const fs::path dir = state_ / "trevolant";
  for (const char* kept : {"trevolant.log", "trevolant.log.1", "trevolant.log.2", "trevolant.log.3", "trevolant.log.4"})
    EXPECT_TRUE(fs::exists(dir / kept)) << kept;
  EXPECT_FALSE(fs::exists(dir / "trevolant.log.5"));
  struct stat st{};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field, leaving only the
  // permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((dir / "trevolant.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A warning reaches the file as it reaches stderr: a stored track beyond the list.
  const std::string prefs = (state_ / "settings.db").string();
  ASSERT_EQ(RunProgram("--prefs " + prefs + " prefs set track int 9").exitCode, 0);
  const ProcessResult warned = Run("--headless --prefs " + prefs + " --frames 2 --mode traffic");
  const size_t atStderr = warned.out.find("[warning] ");
  ASSERT_NE(atStderr, std::string::npos) << warned.out;
  // Cut from the level up to the line's end, so that a time in front of it in the log does not
  // matter. With no newline the count becomes huge and substr stops at the end of the text.
  const std::string line = warned.out.substr(atStderr, warned.out.find('\n', atStderr) - atStderr);
  EXPECT_NE(Log().find(line), std::string::npos) << line << "\n" << Log();
}

TEST_F(LogFileTest, AFatalSignalLeavesATraceAndTheNextRunSaysWhereItIs) {
  // An endless run, killed with SIGSEGV once its log is open.
  const std::string log = (state_ / "trevolant" / "trevolant.log").string();
  // The shell starts the run in the background and polls for "started" up to 600 times, 0.05 s
  // apart, so for about 30 s. Killing it sooner could hit the program before there is a log to
  // hold the trace. The shell reports a death by signal as 128 plus its number, here 128 + 11 =
  // 139.
  const ProcessResult crashed = RunProgram(
      "--headless --prefs :memory: & pid=$!; n=0; "
      "while ! grep -q started " + log + " 2>/dev/null && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done; "
      "kill -SEGV $pid; wait $pid; echo status=$?",
      "XDG_STATE_HOME=" + state_.string());
  // Killed by the signal (139), or, under AddressSanitizer, ended by its report of it.
  EXPECT_TRUE(crashed.out.find("status=139") != std::string::npos || crashed.out.find("AddressSanitizer: SEGV") != std::string::npos)
      << crashed.out;
  EXPECT_NE(crashed.out.find("a trace is in " + log), std::string::npos) << crashed.out;
  const std::string trace = Log();
  EXPECT_NE(trace.find("\nfatal: signal 11 SIGSEGV"), std::string::npos) << trace;
  EXPECT_NE(trace.find("build: trevolant "), std::string::npos) << trace;
  const size_t frames = trace.find("frames:\n");
  ASSERT_NE(frames, std::string::npos) << trace;
  // Searching from the "frames:" heading on means that an address printed earlier in the log
  // cannot pass for a frame.
  EXPECT_NE(trace.find("[0x", frames), std::string::npos) << "a frame list: " << trace;
  EXPECT_NE(trace.find("end of trace", frames), std::string::npos) << trace;

  const ProcessResult next = Run("--headless --prefs :memory: --frames 1");
  // The new run has already moved the crashed run's log aside, hence the ".1" in the expected
  // path.
  EXPECT_NE(next.out.find("the last run ended on a fatal error; its trace is in " + log + ".1"), std::string::npos)
      << next.out;
  // The log before this run is that of an orderly one, so the notice must be gone.
  const ProcessResult after = Run("--headless --prefs :memory: --frames 1");
  EXPECT_EQ(after.out.find("the last run ended"), std::string::npos) << "said once: " << after.out;
}

}  // namespace
}  // namespace tv::app
