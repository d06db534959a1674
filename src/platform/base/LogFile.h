// The log of the program's last runs in one folder: trevolant.log is this run's,
// trevolant.log.1 the run before, down to trevolant.log.4 (five runs in all). The
// file is the player's only (0600); a run that ends on a fatal error leaves its
// trace at the end of its log (CrashTrace), and the next start finds it there.
#pragma once

#include <string>

namespace tv {

struct LogFile {
  static constexpr int kRunsKept = 5;
  static constexpr const char* kName = "trevolant.log";
  static constexpr const char* kTraceMark = "fatal: ";  // how a trace's first line starts

  struct Started {
    std::string path;           // this run's log; empty when it could not be opened
    int fd = -1;                // its descriptor, for the crash trace
    std::string previousTrace;  // the last run's log when that run ended with a trace
    std::string error;          // why there is no log
  };
  // Moves the older logs down one place, opens a fresh trevolant.log in `folder`
  // (made 0700 when missing) and sends every log line to it from now on.
  static Started Start(const std::string& folder);
};

}  // namespace tv
