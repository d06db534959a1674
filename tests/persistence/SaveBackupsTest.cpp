// The copies of local progress kept before downloads: complete files, the newest five.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/SaveBackups.h"

namespace tv {
namespace {

// Seven writes must leave the copies numbered 2 to 6, listed from oldest to newest.
TEST(SaveBackups, TheNewestFiveAreKeptInOrder) {
  // The process id keeps test runs that overlap out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("trevolant-backups-" + std::to_string(getpid()));
  // Leftover copies from an earlier run would count towards the five.
  std::filesystem::remove_all(dir);
  std::vector<std::filesystem::path> written;
  for (uint8_t i = 0; i < 7; ++i) {
    std::string error;
    // Each copy holds its own number three times, so the content shows which write it came from;
    // the newest must hold three sixes.
    written.push_back(WriteSaveBackup(dir, {i, i, i}, error));
    ASSERT_FALSE(written.back().empty()) << error;
  }
  const std::vector<std::filesystem::path> kept = ListSaveBackups(dir);
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept, std::vector<std::filesystem::path>(written.begin() + 2, written.end()));
  std::ifstream newest(kept.back(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(newest)), std::istreambuf_iterator<char>()),
            std::string(3, '\x06'));
  // Nothing half-written is left behind.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 5u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tv
