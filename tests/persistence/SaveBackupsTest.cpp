// The copies of local progress kept before downloads and imports: complete files,
// the newest five of each settings store, named after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/SaveBackups.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

TEST(SaveBackups, EachStoreKeepsItsNewestFiveInOrder) {
  const fs::path dir = fs::temp_directory_path() / ("trevolant-backups-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path game = dir / "settings.db", other = dir / "other.db";
  // One an earlier version wrote for the default store, under the plain name.
  const fs::path earlier = dir / "save-before-download-2020-01-01-000000-01.bin";
  std::ofstream(earlier) << "old";

  std::vector<fs::path> written;
  for (uint8_t i = 0; i < 7; ++i) {
    std::string error;
    written.push_back(WriteSaveBackup(other, "download", {i, i, i}, error));
    ASSERT_FALSE(written.back().empty()) << error;
    EXPECT_EQ(written.back().filename().string().rfind("other.db-save-before-download-", 0), 0u) << written.back();
  }
  const std::vector<fs::path> kept = ListSaveBackups(other, "download");
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept, std::vector<fs::path>(written.begin() + 2, written.end()));
  std::ifstream newest(kept.back(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(newest)), std::istreambuf_iterator<char>()),
            std::string(3, '\x06'));
  EXPECT_TRUE(fs::exists(earlier)) << "another store's backups never evict the default store's";
  EXPECT_EQ(ListSaveBackups(game, "download"), std::vector<fs::path>{earlier});
  EXPECT_TRUE(ListSaveBackups(other, "import").empty()) << "imports keep their own five";

  // The default store's new backups keep the plain name, and count the earlier one.
  for (uint8_t i = 0; i < 5; ++i) {
    std::string error;
    const fs::path file = WriteSaveBackup(game, "download", {i}, error);
    EXPECT_EQ(file.filename().string().rfind("save-before-download-", 0), 0u) << file;
  }
  EXPECT_FALSE(fs::exists(earlier)) << "the sixth backup of the default store pushes out its oldest";
  EXPECT_EQ(ListSaveBackups(game, "download").size(), 5u);
  // Nothing half-written is left behind.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 10u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
