/*
 * Reads a whole regular file into a string, or returns nothing and sets a problem phrase that
 * reads on after a file name. The file is opened first and checked through its descriptor, so the
 * checks and the reads concern the same file even if the path is replaced meanwhile. The size
 * limit is tested before reading and again on the bytes received.
 */
#include "platform/core/DataFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tv {

namespace {
struct Descriptor {
  int fd;
  // Closes the file on every return path; a failed open leaves -1, which is skipped.
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string TooLarge(size_t size, size_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " a data file may have";
}
}  // namespace

std::optional<std::string> ReadDataFile(const std::string& path, std::string& problem, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    // Saved at once, since later library calls may change errno.
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR)
      problem = "is missing";
    else if (e == EISDIR)
      problem = "is a folder, not a file";
    else
      problem = std::string("cannot be read (") + std::strerror(e) + ")";
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  // Opening a folder read-only can succeed, so it is caught here rather than by EISDIR.
  if (S_ISDIR(st.st_mode)) {
    problem = "is a folder, not a file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    problem = TooLarge(static_cast<size_t>(st.st_size), maxBytes);
    return std::nullopt;
  }
  // Read to the cap and one byte more: a file growing while it is read is still bounded.
  std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes) break;
      // With a cap of 100 and a reported size of 60, the buffer goes from 61 to 101 bytes; filling
      // all 101 proves the file too large.
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot be read (") + std::strerror(errno) + ")";
      return std::nullopt;
    }
    // End of file; the spare byte lets an unchanged file get here without a resize.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) {
    problem = TooLarge(got, maxBytes);
    return std::nullopt;
  }
  text.resize(got);
  // Text of only blanks and line breaks counts as empty; other text is returned untrimmed.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "is empty";
    return std::nullopt;
  }
  return text;
}

}  // namespace tv
