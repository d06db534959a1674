#include "platform/core/DataFolder.h"

#include <filesystem>

// Set by the build on this file: the data folder relative to the program's folder
// once installed, the installed data folder, and the source tree's.
#ifndef TREVOLANT_DATA_FROM_BIN
#define TREVOLANT_DATA_FROM_BIN "../share/trevolant"
#endif
#ifndef TREVOLANT_INSTALLED_DATA_DIR
#define TREVOLANT_INSTALLED_DATA_DIR "/usr/local/share/trevolant"
#endif
#ifndef TREVOLANT_SOURCE_DATA_DIR
#define TREVOLANT_SOURCE_DATA_DIR "data"
#endif

namespace tv {

std::vector<std::string> DataFolder::Candidates() {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) out.push_back((program.parent_path() / TREVOLANT_DATA_FROM_BIN).lexically_normal().string());
  out.push_back(TREVOLANT_INSTALLED_DATA_DIR);
  out.push_back(TREVOLANT_SOURCE_DATA_DIR);
  return out;
}

bool DataFolder::Holds(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(dir) / "cars" / "garage.toml", ec);
}

std::string DataFolder::Find() {
  const std::vector<std::string> candidates = Candidates();
  for (const std::string& dir : candidates)
    if (Holds(dir)) return dir;
  return candidates.back();
}

}  // namespace tv
