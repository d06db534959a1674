/*
 * Checks that an array of vectors survives being stored as one string under a key: SetVector3Array
 * writes it, GetVector3Array reads it, and a SettingsStore in memory or in a file lies between
 * them. Malformed values that are read and non-finite ones that are refused must leave the stored
 * value alone and log a message naming the key. Logging is judged from a mark taken before the
 * calls under test, so earlier messages do not count. Vectors are compared bit by bit, since the
 * format must lose nothing.
 */
#include "platform/prefs/Vector3Array.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "PrefsTestSupport.h"
#include "platform/base/Log.h"

namespace tv {
namespace {

// Compares the bits of each component, because == would take -0.0f for 0.0f and so miss a lost
// sign.
bool SameBits(const Vector3& a, const Vector3& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

TEST(Vector3Array, RoundTripsExactlyThroughAFile) {
  const std::vector<Vector3> path = {
      {0.1f, -2.5f, 1e-30f},
      {-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()},
      {std::numeric_limits<float>::lowest(), 123456.789f, -1.0f / 3.0f},
  };
  testing::ScratchDir dir;
  const uint64_t mark = Log::Mark();
  {
    // The inner block destroys this store before the file is opened a second time, so the vectors
    // read below come from what reached the file and not from this object's memory.
    auto store = SettingsStore::OpenFile(dir.File("settings.db"));
    ASSERT_TRUE(SetVector3Array(*store, "ghost_path", path));
  }
  const std::vector<Vector3> back = GetVector3Array(*SettingsStore::OpenFile(dir.File("settings.db")), "ghost_path");
  ASSERT_EQ(back.size(), path.size());
  for (size_t i = 0; i < path.size(); ++i) EXPECT_TRUE(SameBits(back[i], path[i])) << "vector " << i;
  EXPECT_TRUE(Log::Since(mark).empty());
}

TEST(Vector3Array, EmptyAndAbsentAreBothEmptyWithoutAWarning) {
  auto store = SettingsStore::InMemory();
  const uint64_t mark = Log::Mark();
  EXPECT_TRUE(GetVector3Array(*store, "spawn_points").empty());
  ASSERT_TRUE(SetVector3Array(*store, "spawn_points", {}));
  EXPECT_TRUE(store->HasKey("spawn_points"));
  EXPECT_TRUE(GetVector3Array(*store, "spawn_points").empty());
  EXPECT_TRUE(Log::Since(mark).empty());
}

TEST(Vector3Array, IsOneCompactStringValue) {
  auto store = SettingsStore::InMemory();
  ASSERT_TRUE(SetVector3Array(*store, "p", std::vector<Vector3>(10, Vector3{1, 2, 3})));
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"p"});
  // A vector is three floats, 12 bytes, which base64 turns into 16 characters. Ten vectors take
  // 160 characters and the prefix "vec3v1:" 7, so 167 fits the limit of 168 and leaves no room for
  // separators between vectors.
  EXPECT_LE(store->GetString("p").size(), 8u + 10 * 16);
}

struct MalformedCase {
  const char* name;
  SettingsStore::Value stored;
};

class MalformedVector3Array : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedVector3Array, ReadsAsEmptyWithAWarningNamingTheKey) {
  auto store = SettingsStore::InMemory();
  // Put stores the raw value without going through SetVector3Array, which is how a malformed one
  // gets in.
  store->Put("ghost_path", GetParam().stored);
  const uint64_t mark = Log::Mark();
  EXPECT_TRUE(GetVector3Array(*store, "ghost_path").empty());
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
  EXPECT_TRUE(Log::ContainsSince(mark, "'ghost_path'"));
  EXPECT_TRUE(store->HasKey("ghost_path")) << "reading must not throw the value away";
}

// "AACAPwAAAEAAAEBA" is {1, 2, 3}.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedVector3Array,
    ::testing::Values(MalformedCase{"NotAString", SettingsStore::Value{int32_t{5}}},
                      MalformedCase{"NoPrefix", SettingsStore::Value{std::string("AACAPwAAAEAAAEBA")}},
                      MalformedCase{"FutureVersion", SettingsStore::Value{std::string("vec3v2:AACAPwAAAEAAAEBA")}},
                      MalformedCase{"CutShort", SettingsStore::Value{std::string("vec3v1:AACAPwAAAEAAAEB")}},
                      MalformedCase{"NotBase64", SettingsStore::Value{std::string("vec3v1:AACAPwAAAEAAAE!A")}},
                      MalformedCase{"Padding", SettingsStore::Value{std::string("vec3v1:AACAPwAAAEAAAE==")}},
                      MalformedCase{"NaNComponent", SettingsStore::Value{std::string("vec3v1:AADAfwAAAEAAAEBA")}}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(Vector3Array, KnownEncodingDecodes) {
  // Pins the format: files written by older builds must keep reading.
  auto store = SettingsStore::InMemory();
  // Written as literal text rather than by SetVector3Array: if writer and reader changed together,
  // a round trip would still pass, but this would fail.
  store->SetString("p", "vec3v1:AACAPwAAAEAAAEBA");
  const std::vector<Vector3> back = GetVector3Array(*store, "p");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(SameBits(back[0], Vector3{1, 2, 3}));
}

TEST(Vector3Array, NonFiniteComponentIsRefusedAndTheOldValueKept) {
  auto store = SettingsStore::InMemory();
  ASSERT_TRUE(SetVector3Array(*store, "p", {{1, 2, 3}}));
  for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
    const uint64_t mark = Log::Mark();
    // The bad component sits in the second vector, so a writer that stored vectors as it went
    // would already have replaced the old value with {0, 0, 0}.
    EXPECT_FALSE(SetVector3Array(*store, "p", {{0, 0, 0}, {0, bad, 0}}));
    EXPECT_TRUE(Log::ContainsSince(mark, "'p'"));
  }
  const std::vector<Vector3> back = GetVector3Array(*store, "p");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(SameBits(back[0], Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace tv
