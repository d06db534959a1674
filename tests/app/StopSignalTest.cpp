// Stopping the program from outside, as a service manager or a terminal would: a
// SIGTERM while the run is still setting up ends it with its report, and a second
// signal ends a process that is stuck after the first one at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tv::app {
namespace {

using Clock = std::chrono::steady_clock;

class StopSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("trevolant-stop-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }

  // Starts the program with its output in a file of the test's folder, and returns
  // once it runs: until the exec the child is a copy of this test process, whose
  // signal handlers (installed by the program's code run in-process by other tests)
  // it shares, so a signal sent then would not reach the program's own handling.
  void Start(const std::vector<std::string>& args) {
    const std::string output = (dir_ / "output.txt").string();
    int execed[2];
    ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(execed[0]);
      const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      std::vector<char*> argv{const_cast<char*>(TREVOLANT_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(TREVOLANT_BINARY, argv.data());
      const char failed = 1;
      (void)!write(execed[1], &failed, 1);
      _exit(127);
    }
    close(execed[1]);
    char failed = 0;
    ssize_t n;
    while ((n = read(execed[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    close(execed[0]);
    ASSERT_EQ(n, 0) << "the program could not be started";  // end of file: the exec closed the pipe
  }
  // A mask line ("SigCgt:", "ShdPnd:", ...) of the process's status, or 0 once it is gone.
  unsigned long long Mask(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    return 0;
  }
  static bool Has(unsigned long long mask, int signal) { return (mask >> (signal - 1)) & 1; }
  // Polls `done` until it holds or `seconds` pass (generous: the machine may be busy).
  static bool WaitFor(const std::function<bool()>& done, double seconds = 60) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
      if (Clock::now() > until) return false;
      else std::this_thread::sleep_for(std::chrono::microseconds(200));
    return true;
  }
  // The process's wait status once it has ended, or -1 when it has not ended in time.
  int Ended(double seconds = 60) {
    int status = 0;
    if (!WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, seconds)) return -1;
    pid_ = -1;
    return status;
  }
  void SignalOnceHandled(int signal) {
    ASSERT_TRUE(WaitFor([&] { return Has(Mask("SigCgt"), SIGTERM) && Has(Mask("SigCgt"), SIGINT); }))
        << "the program never set up its stop handlers";
    ASSERT_EQ(kill(pid_, signal), 0);
    // Delivered: no longer pending for the process or its main thread.
    ASSERT_TRUE(WaitFor([&] { return !Has(Mask("ShdPnd"), signal) && !Has(Mask("SigPnd"), signal); }));
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
};

TEST_F(StopSignalTest, ATermDuringSetUpEndsTheRunWithItsReport) {
  const std::string report = (dir_ / "report.json").string();
  // Far more frames than the test would ever wait for.
  Start({"--headless", "--prefs", ":memory:", "--mode", "traffic", "--autopilot", "--frames", "100000000", "--report",
         report});
  SignalOnceHandled(SIGTERM);
  const int status = Ended();
  ASSERT_NE(status, -1) << "still running a minute after SIGTERM";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not by itself";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"frames\": "), std::string::npos) << "the report was written:\n" << text.str();
  EXPECT_EQ(text.str().find("\"frames\": 100000000"), std::string::npos) << "it stopped early";
}

TEST_F(StopSignalTest, ASecondSignalEndsAStuckProcessAtOnce) {
  struct Case {
    int first, second;
  };
  for (const Case c : {Case{SIGTERM, SIGTERM}, Case{SIGINT, SIGTERM}, Case{SIGTERM, SIGINT}}) {
    SCOPED_TRACE(std::string(strsignal(c.first)) + " then " + strsignal(c.second));
    // Its report goes to a pipe nobody reads, so after the first signal the program
    // hangs opening it, as one stuck in a long frame would.
    const std::filesystem::path fifo = dir_ / "report.fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Start({"--headless", "--prefs", ":memory:", "--frames", "100000000", "--report", fifo.string()});
    SignalOnceHandled(c.first);
    ASSERT_EQ(kill(pid_, c.second), 0);
    const int status = Ended();
    ASSERT_NE(status, -1) << "the second signal did not end it";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.second);
  }
}

}  // namespace
}  // namespace tv::app
