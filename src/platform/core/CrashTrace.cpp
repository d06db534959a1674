#include "platform/core/CrashTrace.h"

#include <unistd.h>

#include <csignal>
#include <iterator>
#include <cstring>
#include <vector>

#include "platform/base/LogFile.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TREVOLANT_HAS_BACKTRACE 1
#endif

namespace tv {

namespace {

// All the handler needs, set up before any fault: it may only make
// async-signal-safe calls (write, backtrace_symbols_fd, sigaction, raise).
int traceFd = -1;
char buildText[256];
char logPathText[1024];

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// What each signal did before (the default, or a sanitizer's report), done after the trace.
struct sigaction previous[std::size(kSignals)];

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (bad memory access)";
    case SIGBUS: return "SIGBUS (bad memory access)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted: a failed assertion or check)";
  }
  return "a fatal signal";
}

void Put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void PutNumber(int fd, int value) {
  char digits[16];
  int i = sizeof digits - 1;
  digits[i] = '\0';
  do {
    digits[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && i > 0);
  Put(fd, digits + i);
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void*) {
  Put(traceFd, "\n");
  Put(traceFd, LogFile::kTraceMark);
  Put(traceFd, "signal ");
  PutNumber(traceFd, signal);
  Put(traceFd, " ");
  Put(traceFd, SignalName(signal));
  Put(traceFd, "\nbuild: ");
  Put(traceFd, buildText);
  Put(traceFd, "\nframes:\n");
#ifdef TREVOLANT_HAS_BACKTRACE
  void* frames[48];
  const int n = backtrace(frames, 48);
  backtrace_symbols_fd(frames, n, traceFd);
#endif
  Put(traceFd, "end of trace\n");
  Put(STDERR_FILENO, "trevolant: ");
  Put(STDERR_FILENO, SignalName(signal));
  Put(STDERR_FILENO, "; a trace is in ");
  Put(STDERR_FILENO, logPathText);
  Put(STDERR_FILENO, "\n");
  // Hand the signal on to what handled it before. A fault of the program's own comes
  // back when its instruction runs again; one sent from outside is sent again. Either
  // way it arrives once this handler has returned.
  for (size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

}  // namespace

void CrashTrace::Install(int fd, const std::string& build, const std::string& logPath) {
#ifdef __EMSCRIPTEN__
  // A page gets no signals: a fault stops it, and the browser's console shows where.
  (void)fd, (void)build, (void)logPath;
  return;
#endif
  if (fd < 0) return;
  traceFd = fd;
  std::strncpy(buildText, build.c_str(), sizeof buildText - 1);
  std::strncpy(logPathText, logPath.c_str(), sizeof logPathText - 1);
#ifdef TREVOLANT_HAS_BACKTRACE
  // The first call loads the unwinder, which allocates: not something to do in a handler.
  void* warm[1];
  backtrace(warm, 1);
#endif
  // A stack overflow leaves no stack to run the handler on: it gets one of its own.
  static std::vector<char> altStack(64 * 1024);
  stack_t ss{};
  ss.ss_sp = altStack.data();
  ss.ss_size = altStack.size();
  sigaltstack(&ss, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

}  // namespace tv
