// The engine log: info, warning and error lines, each with an optional context object
// name. Lines go to stderr (warnings and errors), to a bounded in-memory history
// that tests and the run report read, and, once the program opens one, to a log
// file with their times (info lines too).
//
//   Log::Warning("settings: 'track' 7 is outside the list, using 0", "tracks");
//   EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // name of the object the line is about; may be empty
  uint64_t sequence;    // grows by one per line, never resets
};

class Log {
 public:
  static void Info(std::string_view message, std::string_view context = {});
  static void Warning(std::string_view message, std::string_view context = {});
  static void Error(std::string_view message, std::string_view context = {});
  // A warning about a file's or the store's content, said once per process however
  // often that content is read again.
  static void WarningOnce(std::string_view message, std::string_view context = {});
  // The same for a file that cannot be used at all.
  static void ErrorOnce(std::string_view message, std::string_view context = {});
  static void Write(LogLevel level, std::string_view message, std::string_view context = {});

  // Sequence number of the next line; pass it to the queries below to see only newer lines.
  static uint64_t Mark();
  static std::vector<LogEntry> Since(uint64_t mark);
  static size_t CountSince(uint64_t mark, LogLevel level);
  static bool ContainsSince(uint64_t mark, std::string_view fragment);
  static uint64_t ErrorCount();  // errors since the process started

  // Which levels reach stderr (info is off by default, to keep test output quiet).
  static void SetEchoLevel(LogLevel minimum);
  static void SetEchoEnabled(bool enabled);
  // Every line from now on also goes to `file` (not owned; null stops), timed and flushed.
  static void SetFile(std::FILE* file);
  // "2027-01-05 02:23:38.123" in local time, as the log file's lines start.
  static std::string TimeNow();

 private:
  static void WriteOnce(LogLevel level, std::string_view message, std::string_view context);
};

}  // namespace tv
