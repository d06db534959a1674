// What this build is: the version, the commit of the sources it was built from and
// its build type, for --version, the log's first line and crash traces.
#pragma once

#include <string>

namespace tv {

struct BuildInfo {
  static const char* Version();  // "0.1.0"
  static const char* Commit();   // short hash, "-dirty" with uncommitted changes; "unknown" outside git
  static const char* Type();     // CMake's build type: "Debug", "Release", ...
  static std::string Line();     // "trevolant 0.1.0 (commit 26047fcc659c, Release build)"
};

}  // namespace tv
