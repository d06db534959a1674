// On a fatal signal (a bad memory access, a failed assertion's abort, ...) a short
// trace goes to the log file before the program ends: the signal, the frames of
// the stack (addresses within the program, resolvable against the build's
// commit) and the build. Then the signal goes on to what handled it before (its
// default, or a sanitizer's report).
#pragma once

#include <string>

namespace tv {

struct CrashTrace {
  // `fd`: the open log file; `build`: "trevolant 0.1.0 (commit ..., Release build)";
  // `logPath` is named on stderr when it happens.
  static void Install(int fd, const std::string& build, const std::string& logPath);
};

}  // namespace tv
