#include "platform/core/BuildInfo.h"

// Set by the build on this file only, so a new commit recompiles one file.
#ifndef TREVOLANT_VERSION
#define TREVOLANT_VERSION "0.0.0"
#endif
#ifndef TREVOLANT_COMMIT
#define TREVOLANT_COMMIT "unknown"
#endif
#ifndef TREVOLANT_BUILD_TYPE
#define TREVOLANT_BUILD_TYPE "unknown"
#endif

namespace tv {

const char* BuildInfo::Version() { return TREVOLANT_VERSION; }
const char* BuildInfo::Commit() { return TREVOLANT_COMMIT; }
const char* BuildInfo::Type() { return TREVOLANT_BUILD_TYPE; }
std::string BuildInfo::Line() {
  return std::string("trevolant ") + Version() + " (commit " + Commit() + ", " + Type() + " build)";
}

}  // namespace tv
