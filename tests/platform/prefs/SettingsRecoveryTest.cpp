// Files the store cannot use as they are: moved aside whole, never deleted, and the
// game starts with fresh settings and a warning that names both paths.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <regex>

#include "PrefsTestSupport.h"
#include "platform/base/Log.h"
#include "platform/prefs/FileRecovery.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {
namespace {

using testing::FilesStartingWith;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Runs SQL on a file with plain SQLite, the way another program would.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, so this helper can build a foreign database from nothing
  // as well as alter an existing one.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message and the caller must free it; freeing null is harmless, so success
  // needs no special case.
  sqlite3_free(error);
  sqlite3_close(db);
}

int64_t CountRows(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  // Stays -1 if opening, preparing or stepping fails, which no real row count can equal.
  int64_t n = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

std::string RandomBytes(size_t n) {
  std::string bytes(n, '\0');
  // A fixed seed gives the same bytes on every run. It must not be zero, since this shift-and-xor
  // generator would then yield only zeros. Each call starts over, so a shorter result is a prefix
  // of a longer one.
  uint32_t x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  return bytes;
}

// The moved files themselves, without the sidecars that went along with them.
std::vector<std::string> MovedFiles(const std::filesystem::path& dir) {
  // The pattern has to match the whole name: eight digits, six digits and perhaps a number such as
  // "-2". A name ending in "-wal" or "-shm" therefore drops out.
  std::vector<std::string> found;
  const std::regex name(".*/settings\\.db\\.damaged-[0-9]{8}-[0-9]{6}(-[0-9]+)?");
  for (const std::string& file : FilesStartingWith(dir, "settings.db.damaged-"))
    if (std::regex_match(file, name)) found.push_back(file);
  return found;
}

// `make` writes the unusable file at the given path. `name` becomes part of the test's name, so it
// may hold only characters that gtest accepts there.
struct DamagedCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  GetParam().make(path);
  // Read before the store opens, because afterwards a fresh file stands at the same path.
  const std::string original = ReadBytes(path);
  ASSERT_FALSE(original.empty());

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->Keys().empty());

  const std::vector<std::string> moved = MovedFiles(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  // Moving a file aside and starting fresh is a warning and not an error, and it is said once,
  // naming the old path and the new one.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), 0u);
  EXPECT_TRUE(Log::ContainsSince(mark, "'" + path + "'"));
  EXPECT_TRUE(Log::ContainsSince(mark, "'" + moved[0] + "'"));

  // The fresh file is a real store: it saves, and opens again without complaint.
  store->SetInt("coins", 9);
  store.reset();
  const uint64_t reopenMark = Log::Mark();
  EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("coins"), 9);
  EXPECT_TRUE(Log::Since(reopenMark).empty());
  // Neither saving to the fresh file nor opening it again may touch the copy that was set aside.
  EXPECT_EQ(ReadBytes(moved[0]), original);
}

// The first four cases are not working databases; the one with a header has the 16 genuine opening
// bytes, NUL included, and 4080 bytes of noise, 4096 in all. The last three are valid SQLite files
// that belong to something else, so being able to open a file is not enough to accept it: its
// table, its columns and its application id count too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        DamagedCase{"Text", [](const std::string& p) { WriteBytes(p, "coins=12\nvolume=0.5\n"); }},
        DamagedCase{"RandomBytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192)); }},
        DamagedCase{"Zeros", [](const std::string& p) { WriteBytes(p, std::string(4096, '\0')); }},
        DamagedCase{"SqliteHeaderThenGarbage",
                    [](const std::string& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + RandomBytes(4080)); }},
        DamagedCase{"ForeignTable",
                    [](const std::string& p) {
                      RunSql(p, "CREATE TABLE highscores(name TEXT, score INT); INSERT INTO highscores VALUES('ana', 3);");
                    }},
        DamagedCase{"SettingsTableWithOtherColumns",
                    [](const std::string& p) {
                      RunSql(p, "CREATE TABLE settings(name TEXT PRIMARY KEY, value); INSERT INTO settings VALUES('a', 1);");
                    }},
        DamagedCase{"OtherProgramsApplicationId",
                    [](const std::string& p) {
                      RunSql(p,
                             "PRAGMA application_id=42;"
                             "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                             "INSERT INTO settings VALUES('a', 'int', 1);");
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(SettingsRecovery, WalOfADamagedFileMovesWithIt) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  const std::string wal = RandomBytes(5000);
  WriteBytes(path, "garbage");
  // The log must leave together with its database. Left behind, it would lie beside the fresh file
  // under the very name SQLite looks for, and whatever could be rescued from it would be parted
  // from its own file.
  WriteBytes(path + "-wal", wal);
  WriteBytes(path + "-shm", RandomBytes(300));

  auto store = SettingsStore::OpenFile(path);
  store->SetInt("fresh", 1);
  const std::vector<std::string> moved = FilesStartingWith(dir.path(), "settings.db.damaged-");
  ASSERT_EQ(moved.size(), 3u);  // the file, its -shm and its -wal
  // The list is sorted, and a name sorts before longer names that begin with it, so the order is
  // the file, then "-shm", then "-wal".
  EXPECT_EQ(ReadBytes(moved[0]), "garbage");
  EXPECT_EQ(moved[2], moved[0] + "-wal");
  EXPECT_EQ(ReadBytes(moved[2]), wal);
  store.reset();
  EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("fresh"), 1);
}

TEST(SettingsRecovery, WalLeftWithoutItsDatabaseIsKept) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  const std::string wal = RandomBytes(4000);
  // There is no database at `path` at all, only the log, which may hold the sole copy of some
  // commits.
  WriteBytes(path + "-wal", wal);

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  store->SetInt("x", 1);
  const std::vector<std::string> moved = FilesStartingWith(dir.path(), "settings.db.damaged-");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(moved[0].ends_with("-wal"));
  EXPECT_EQ(ReadBytes(moved[0]), wal);
  EXPECT_TRUE(Log::ContainsSince(mark, moved[0]));
}

TEST(SettingsRecovery, UnreadableRowsAreSkippedWithAWarningAndKeptInTheFile) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  // This creates the file and its table, and closes it again before plain SQLite adds rows.
  SettingsStore::OpenFile(path)->SetInt("good", 1);
  // Each row is unreadable for its own reason: an unknown type, text stored as an int, 2^40 where
  // 32 bits are the limit, a negative integer as a float, and a blob as a string.
  RunSql(path,
         "INSERT INTO settings VALUES('vec', 'vector3', 'x');"
         "INSERT INTO settings VALUES('textint', 'int', 'seven');"
         "INSERT INTO settings VALUES('bigint', 'int', 1099511627776);"
         "INSERT INTO settings VALUES('negfloat', 'float', -1);"
         "INSERT INTO settings VALUES('blobstring', 'string', x'00ff');");

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 5u);
  for (const char* key : {"'vec'", "'textint'", "'bigint'", "'negfloat'", "'blobstring'"})
    EXPECT_TRUE(Log::ContainsSince(mark, key)) << key;
  EXPECT_TRUE(Log::ContainsSince(mark, "vector3"));
  // Bad rows alone do not condemn the file; it stays in place with its good entries.
  EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.damaged").empty());

  // A key this build could not read can still be set again, and then reads.
  store->SetInt("vec", 2);
  store.reset();
  auto reopened = SettingsStore::OpenFile(path);
  EXPECT_EQ(reopened->GetInt("vec"), 2);
  // The good row and the five added ones make 6. Setting "vec" replaced its row without adding
  // another, and the four still unreadable rows were not deleted.
  EXPECT_EQ(CountRows(path, "SELECT count(*) FROM settings"), 6);
}

TEST(SettingsRecovery, ReadableEntriesOfACorruptFileAreCarriedOver) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  constexpr int kEntries = 2000;
  {
    auto store = SettingsStore::OpenFile(path);
    for (int i = 0; i < kEntries; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "key%04d", i);
      // The letter follows from the key's number, so each surviving entry can be checked by
      // itself: key0027 gives 27 % 26 = 1 and holds 100 times 'b'.
      store->SetString(key, std::string(100, static_cast<char>('a' + i % 26)));
    }
  }
  // Closing merged the WAL into the file. Break its last page, a leaf of the table.
  std::string bytes = ReadBytes(path);
  // With well over 16 pages of 4096 bytes, losing one leaves plenty to rescue. The values alone
  // take 2000 * 100 = 200,000 bytes.
  ASSERT_GT(bytes.size(), 16u * 4096);
  std::fill(bytes.end() - 4096, bytes.end(), '\xff');
  WriteBytes(path, bytes);

  const uint64_t mark = Log::Mark();
  auto store = SettingsStore::OpenFile(path);
  const std::vector<std::string> keys = store->Keys();
  // How many entries the broken page held depends on how SQLite laid them out, so the test asks
  // only that some survived and some were lost. The check below then shows that none came back
  // altered.
  EXPECT_GT(keys.size(), 0u);
  EXPECT_LT(keys.size(), static_cast<size_t>(kEntries));
  for (const std::string& key : keys)
    EXPECT_EQ(store->GetString(key), std::string(100, static_cast<char>('a' + std::stoi(key.substr(3)) % 26))) << key;
  EXPECT_TRUE(Log::ContainsSince(mark, "carried " + std::to_string(keys.size())));

  const std::vector<std::string> moved = MovedFiles(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  // The copy set aside keeps the broken page as it was; rescuing reads from the file and repairs
  // nothing in it.
  EXPECT_EQ(ReadBytes(moved[0]), bytes);
  // What was carried over is in the new file, not just in memory.
  store.reset();
  EXPECT_EQ(SettingsStore::OpenFile(path)->Keys(), keys);
}

TEST(MoveSettingsFileAside, NeverReusesAName) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  // One fixed time for all calls gives them the same stamp, which forces the name collisions that
  // the number suffix has to resolve.
  const std::time_t when = 1700000000;
  std::string error;

  WriteBytes(path, "first");
  WriteBytes(path + "-wal", "first wal");
  const auto first = MoveSettingsFileAside(path, when, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::regex_match(*first, std::regex(".*/settings\\.db\\.damaged-[0-9]{8}-[0-9]{6}")));

  WriteBytes(path, "second");
  const auto second = MoveSettingsFileAside(path, when, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(*second, *first + "-2");

  // A name is taken when only a sidecar of it exists.
  WriteBytes(*first + "-3-wal", "someone else's");
  WriteBytes(path, "third");
  const auto third = MoveSettingsFileAside(path, when, error);
  ASSERT_TRUE(third) << error;
  EXPECT_EQ(*third, *first + "-4");

  // Every earlier file still has its own content, so no later move replaced one.
  EXPECT_EQ(ReadBytes(*first), "first");
  EXPECT_EQ(ReadBytes(*first + "-wal"), "first wal");
  EXPECT_EQ(ReadBytes(*second), "second");
  EXPECT_EQ(ReadBytes(*third), "third");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));

  // Nothing is left at `path`, so the move yields no name and explains why in `error`.
  EXPECT_FALSE(MoveSettingsFileAside(path, when, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tv
