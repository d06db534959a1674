// Runs the built program as a separate process, the way a user would, for the
// tests of its command line and tools.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tv::app {

struct ProcessResult {
  int exitCode;
  std::string out;
};

// Runs the program with a shell command line; stderr is folded into the output.
// `environment`: "NAME=value ..." set for the program.
inline ProcessResult RunProgram(const std::string& args, const std::string& environment = "") {
  const std::string cmd = "{ " + environment + (environment.empty() ? "" : " ") + std::string(TREVOLANT_BINARY) + " " +
                          args + "; } 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A file's whole text; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tv::app
