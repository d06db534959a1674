// A file system of a few hundred KB mounted for one test (needs root): a disk that
// fills up or turns read-only for real, under SQLite and the program alike.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tv::testing {

class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path at, int kilobytes = 512) : path_(std::move(at)) {
    std::filesystem::create_directories(path_);
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Takes every free byte with one file; Free() gives them back.
  void Fill() {
    const int fd = ::open(FillFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
  }
  void Free() { ::unlink(FillFile().c_str()); }
  bool SetReadOnly(bool readOnly) {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }

 private:
  std::string FillFile() const { return (path_ / ".fill").string(); }
  std::filesystem::path path_;
  bool mounted_ = false;
};

}  // namespace tv::testing
