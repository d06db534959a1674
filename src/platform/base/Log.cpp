/*
 * Every line passes through Write, which escapes it, counts it if it is an error, and sends it to
 * stderr, the log file and the history as the settings allow. All of this works on one shared
 * LogState under its mutex. Readers take a Mark first and later ask for what came after it; they
 * get copies, so they can look through them without holding the lock.
 */
#include "platform/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "platform/base/Printable.h"

namespace tv {

namespace {

// The log is one of the engine's services: it is written from every layer, and
// from the played-time timer's worker thread, hence the lock.
struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> history;
  uint64_t next = 0;
  uint64_t errors = 0;
  LogLevel echoMinimum = LogLevel::Warning;
  bool echo = true;
  std::FILE* file = nullptr;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

constexpr size_t kHistoryLimit = 4096;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view rawMessage, std::string_view context) {
  // Messages quote files, the store and save records: a control character in them must
  // not reach the terminal as one.
  const std::string message = Printable(rawMessage, std::string_view::npos);
  LogState& s = State();
  // Held to the end, so lines from two threads do not mix and the history stays in sequence order.
  std::lock_guard lock(s.mutex);
  if (level == LogLevel::Error) ++s.errors;
  // Relies on the order of the LogLevel values, from least to most severe. The file and the
  // history get the line whatever the echo settings are.
  if (s.echo && level >= s.echoMinimum) {
    if (context.empty())
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(), Printable(context).c_str());
  }
  if (s.file) {
    const std::string time = Log::TimeNow();
    std::fprintf(s.file, "%s [%s] %s", time.c_str(), LevelName(level), message.c_str());
    if (!context.empty()) std::fprintf(s.file, " (%s)", Printable(context).c_str());
    std::fputc('\n', s.file);
    std::fflush(s.file);  // the line is there even if the program dies next
  }
  // The message is kept whole, but the context is cut at Printable's default of 200 bytes.
  s.history.push_back(LogEntry{level, message, Printable(context), s.next++});
  // Once 5000 lines are written, the history holds sequences 904 to 4999; queries with an older
  // mark miss what was dropped.
  if (s.history.size() > kHistoryLimit) s.history.pop_front();
}

void Log::Info(std::string_view m, std::string_view c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, std::string_view c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, std::string_view c) { Write(LogLevel::Error, m, c); }

void Log::WarningOnce(std::string_view m, std::string_view c) { WriteOnce(LogLevel::Warning, m, c); }
void Log::ErrorOnce(std::string_view m, std::string_view c) { WriteOnce(LogLevel::Error, m, c); }

// Lines are told apart by message alone: the same text with another context or level is not
// written again.
void Log::WriteOnce(LogLevel level, std::string_view m, std::string_view c) {
  // Bounded: past this many different lines (only hostile input says so much) they
  // are said every time rather than remembered.
  constexpr size_t kRemembered = 4096;
  static std::mutex mutex;
  static std::set<std::string, std::less<>> said;
  {
    std::lock_guard lock(mutex);
    if (said.contains(m)) return;
    if (said.size() < kRemembered) said.emplace(m);
  }
  // Called after the block above has released its lock, so the two mutexes are not held together.
  Write(level, m, c);
}

uint64_t Log::Mark() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.next;
}

std::vector<LogEntry> Log::Since(uint64_t mark) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogEntry> out;
  for (const LogEntry& e : s.history)
    if (e.sequence >= mark) out.push_back(e);
  return out;
}

// Takes no lock itself: Since locks the same mutex, which is not recursive.
size_t Log::CountSince(uint64_t mark, LogLevel level) {
  size_t n = 0;
  for (const LogEntry& e : Since(mark))
    if (e.level == level) ++n;
  return n;
}

// Searches the escaped message, not the context, so a fragment with a raw newline finds nothing.
bool Log::ContainsSince(uint64_t mark, std::string_view fragment) {
  for (const LogEntry& e : Since(mark))
    if (e.message.find(fragment) != std::string::npos) return true;
  return false;
}

// A separate counter, so errors that have left the history still count.
uint64_t Log::ErrorCount() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.errors;
}

void Log::SetEchoLevel(LogLevel minimum) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echoMinimum = minimum;
}

// Write uses the file under this same lock, so once this returns no thread is still writing to the
// previous file.
void Log::SetFile(std::FILE* file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = file;
}

std::string Log::TimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  // Fills a local struct rather than a shared buffer, so threads may call TimeNow at once.
  localtime_r(&seconds, &local);
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // strftime returned the length written, 19 for a four-digit year, so the milliseconds go over
  // its terminating null.
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms));
  return text;
}

void Log::SetEchoEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = enabled;
}

}  // namespace tv
