/*
 * Start prepares the folder, shifts the older logs, looks for a trace in the previous one, then
 * opens a fresh file and hands it to Log. On a failure it returns early with the reason in error,
 * path empty and fd at -1.
 */
#include "platform/base/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/UserFolders.h"

namespace tv {

namespace {

std::string Numbered(const std::string& path, int n) { return n == 0 ? path : path + "." + std::to_string(n); }

bool HoldsTrace(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // Only the start of a line counts: ordinary log lines begin with their time, so a message
  // quoting the mark does not match.
  while (std::getline(in, line))
    if (line.rfind(LogFile::kTraceMark, 0) == 0) return true;
  return false;
}

}  // namespace

LogFile::Started LogFile::Start(const std::string& folder) {
  Started s;
  if (!UserFolders::MakePrivate(folder, &s.error)) return s;
  const std::string path = (std::filesystem::path(folder) / kName).string();
  std::error_code ec;
  // Runs from the oldest down, so each name is free before it is needed: .3 replaces .4 first, and
  // the unnumbered log becomes .1 last.
  for (int n = kRunsKept - 1; n > 0; --n)
    if (std::filesystem::exists(Numbered(path, n - 1), ec)) std::filesystem::rename(Numbered(path, n - 1), Numbered(path, n), ec);
  if (HoldsTrace(Numbered(path, 1))) s.previousTrace = Numbered(path, 1);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    s.error = "cannot open '" + path + "': " + std::strerror(errno);
    return s;
  }
  fchmod(fd, 0600);  // an older file kept its old mode through O_TRUNC
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    close(fd);
    s.error = "cannot open '" + path + "': " + std::strerror(errno);
    return s;
  }
  // Open for the whole run: the crash trace writes to it to the end.
  Log::SetFile(file);
  s.path = path;
  s.fd = fd;
  return s;
}

}  // namespace tv
