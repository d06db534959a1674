// Stored values outside what their readers can use: clamped, a non-finite float read
// as the default, one warning per bad value, and the store left as it was.
#include "platform/prefs/StoredRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Log.h"

namespace tv {
namespace {

TEST(StoredRange, FloatsOutsideTheRangeAreClampedAndNonFiniteOnesReadAsTheDefault) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* key;
    // `read` is what both reads must return. NaN and the infinities give `def` and not a bound: in
    // the range 0..1 infinity reads as 0.25, while the finite 1e30 is clamped to 1.
    float stored, def, lo, hi, read;
    bool warns;
  } rows[] = {
      {"Sensitivity", 0.5f, 0.25f, 0, 1, 0.5f, false},
      {"Sensitivity", 1, 0.25f, 0, 1, 1, false},
      {"Sensitivity", std::nanf(""), 0.25f, 0, 1, 0.25f, true},
      {"Sensitivity", kInf, 0.25f, 0, 1, 0.25f, true},
      {"Sensitivity", 1e30f, 0.25f, 0, 1, 1, true},
      {"gametime", std::nanf(""), 450, 0, 900, 450, true},
      {"gametime", -1, 450, 0, 900, 0, true},
      {"trafficspeed", -1, 1, 0.5f, 1.5f, 0.5f, true},
      {"trafficspeed", 100, 1, 0.5f, 1.5f, 1.5f, true},
      {"trafficspeed", std::nanf(""), 1, 0.5f, 1.5f, 1, true},
      {"3rc", -kInf, 0.9f, 0, 1, 0.9f, true},
      {"3rc", 7, 0.9f, 0, 1, 1, true},
      {"currentcar3frontSuspensionTravelOffset", 100, 0, -0.1f, 0.1f, 0.1f, true},
      {"currentcar3rearSuspensionTravelOffset", -0.05f, 0, -0.1f, 0.1f, -0.05f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " = " + std::to_string(r.stored));
    // A new store for each row, because the same keys come back with other stored values.
    auto store = SettingsStore::InMemory();
    store->SetFloat(r.key, r.stored);
    // Marked after the write, so only the two reads can add to the count.
    const uint64_t mark = Log::Mark();
    EXPECT_EQ(GetFloatInRange(*store, r.key, r.def, r.lo, r.hi), r.read);
    // The same read again: the result must not change, and the count below must stay at one.
    EXPECT_EQ(GetFloatInRange(*store, r.key, r.def, r.lo, r.hi), r.read);
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), r.warns ? 1u : 0u) << "one warning, however often it is read";
    if (r.warns) {
      EXPECT_TRUE(Log::ContainsSince(mark, r.key));
    }
    const float kept = store->GetFloat(r.key);
    // NaN is not equal to itself, so a NaN that was kept needs the second test.
    EXPECT_TRUE(kept == r.stored || (std::isnan(kept) && std::isnan(r.stored))) << "the stored value is left alone";
  }
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(GetFloatInRange(*store, "gametime", 450, 0, 900), 450) << "absent reads as the default";
}

TEST(StoredRange, IntsOutsideTheRangeAreClamped) {
  auto store = SettingsStore::InMemory();
  // The largest int reads as the upper bound 10, not as the default 5.
  store->SetInt("trafficvolume", 2147483647);
  const uint64_t mark = Log::Mark();
  EXPECT_EQ(GetIntInRange(*store, "trafficvolume", 5, 1, 10), 10);
  store->SetInt("trafficvolume", -4);
  EXPECT_EQ(GetIntInRange(*store, "trafficvolume", 5, 1, 10), 1);
  // Two different bad values under one key give two warnings, whereas reading one bad value twice
  // gives one.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 2u);
  EXPECT_EQ(store->GetInt("trafficvolume"), -4);
}

}  // namespace
}  // namespace tv
