// What every store does the same way, run against the in-memory store and the file.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "PrefsTestSupport.h"
#include "platform/base/Log.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {
namespace {

// Each backend brings a function that opens its store, given a directory it may use. The name
// becomes the last part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const testing::ScratchDir&)> open;
};

class StoreSemantics : public ::testing::TestWithParam<Backend> {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own directory and
  // store and sees no keys left by another.
  void SetUp() override { store = GetParam().open(dir); }
  // Declared before the store: members are destroyed in reverse order, so the store is gone before
  // its directory.
  testing::ScratchDir dir;
  std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreSemantics, AbsentKeysReadAsTheCallersDefault) {
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetFloat("volumelevel"), 0.0f);
  EXPECT_EQ(store->GetFloat("volumelevel", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("name"), "");
  EXPECT_EQ(store->GetString("name", "driver"), "driver");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_FALSE(store->Find("coins").has_value());
}

TEST_P(StoreSemantics, EachTypeReadsBackWhatWasSet) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The length is given because a plain C string would end at the NUL and leave just "a".
  const std::string withNul("a\0b", 3);
  store->SetInt("min", std::numeric_limits<int32_t>::min());
  store->SetInt("max", std::numeric_limits<int32_t>::max());
  store->SetFloat("tenth", 0.1f);
  store->SetFloat("tiny", tiny);
  store->SetFloat("negzero", -0.0f);
  store->SetString("empty", "");
  store->SetString("unicode", "Straße 🚗");
  store->SetString("nul", withNul);

  // The default differs from the stored value, so a lost key cannot pass for a stored one.
  EXPECT_EQ(store->GetInt("min", 1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store->GetFloat("tiny"), tiny);
  // -0.0f == 0.0f is true, so only the sign bit shows that the sign survived. The positive default
  // makes a lost key fail.
  EXPECT_TRUE(std::signbit(store->GetFloat("negzero", 1.0f)));
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_EQ(store->GetString("unicode"), "Straße 🚗");
  EXPECT_EQ(store->GetString("nul"), withNul);
}

TEST_P(StoreSemantics, ReadingWithAnotherTypeGivesTheDefault) {
  store->SetInt("n", 5);
  store->SetFloat("f", 2.5f);
  // Text that looks like a number: GetInt must give the default, not parse it into 12.
  store->SetString("s", "12");
  EXPECT_EQ(store->GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("n", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  // The mismatched reads changed nothing.
  EXPECT_EQ(store->GetInt("n"), 5);
}

TEST_P(StoreSemantics, SettingAnotherTypeReplacesTheValue) {
  store->SetInt("k", 5);
  store->SetString("k", "five");
  EXPECT_EQ(store->GetString("k"), "five");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  store->SetFloat("k", 5.5f);
  EXPECT_EQ(store->GetFloat("k"), 5.5f);
  EXPECT_EQ(store->GetString("k", "gone"), "gone");
  // One key holds one value whatever its type, so the earlier int and string leave no entry of
  // their own.
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"k"});
}

TEST_P(StoreSemantics, KeysAreCaseSensitive) {
  store->SetInt("Coins", 1);
  store->SetInt("coins", 2);
  EXPECT_EQ(store->GetInt("Coins"), 1);
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_FALSE(store->HasKey("COINS"));
  store->DeleteKey("COINS");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coins", "coins"}));
}

TEST_P(StoreSemantics, DeleteKeyAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "3");
  store->DeleteKey("b");
  // Deleting a key that is not there changes nothing: "a" and "c" are still listed below.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));

  store->DeleteAll();
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_FALSE(store->HasKey("a"));
  store->SetInt("a", 4);  // still usable afterwards
  EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_P(StoreSemantics, KeysAreSortedByteWise) {
  // The empty string is a valid key and sorts first. By byte value 'A' (65) < '_' (95) < 'a' (97),
  // so "_x" falls between "Alpha" and "alpha".
  for (const char* key : {"zeta", "Alpha", "alpha", "", "beta", "_x"}) store->SetInt(key, 1);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"", "Alpha", "_x", "alpha", "beta", "zeta"}));
}

TEST_P(StoreSemantics, NormalUseLogsNothing) {
  // The mark is taken after SetUp has opened the store, so just the four calls below are judged.
  const uint64_t mark = Log::Mark();
  store->SetInt("a", 1);
  store->SetString("a", "x");
  store->DeleteKey("a");
  store->DeleteAll();
  EXPECT_TRUE(Log::Since(mark).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, StoreSemantics,
    ::testing::Values(Backend{"InMemory", [](const testing::ScratchDir&) { return SettingsStore::InMemory(); }},
                      Backend{"File",
                              [](const testing::ScratchDir& d) { return SettingsStore::OpenFile(d.File("s.db")); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
