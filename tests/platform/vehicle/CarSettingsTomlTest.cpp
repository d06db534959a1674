// Reading a car's settings from TOML: values land in their fields, bad values are
// logged and keep their defaults, and the example cars all load cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/vehicle/CarSettingsToml.h"

namespace tv::vehicle {
namespace {

// The sample sets at least one key in each section, and the checks sample fields from all of them.
// Keys such as center_of_mass land in differently named members, so a broken mapping shows up here
// as a default value.
TEST(CarSettingsTomlTest, ReadsEverySection) {
  CarSettings s;
  const uint64_t mark = Log::Mark();
  ASSERT_TRUE(ParseCarSettings(R"(
name = "Test"
automatic = false
[body]
mass = 1500
center_of_mass = [0, -0.1, 0.2]
drag_area = 0.65
[motor]
max_power = 150
max_torque = 300
max_rpm = 6800
[gearbox]
ratios = [-3.0, 0, 3.5, 2.0, 1.0]
neutral = 1
final_drive = 3.4
shift_up_rpm = 6300
shift_down_rpm = 2900
[drive]
layout = "all"
nitro_cof = 1.5
[front]
brake_torque = 2400
steered = true
spring = 35000
[rear]
handbrake_torque = 2100
[tyre]
peak_friction = 1.1
)", s));
  // Counting from the mark confines the check to this parse; whatever earlier tests logged in the
  // same process does not matter.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 0u);
  EXPECT_EQ(s.name, "Test");
  EXPECT_FALSE(s.automatic);
  EXPECT_FLOAT_EQ(s.body.mass, 1500);
  EXPECT_EQ(s.body.centerOfMass, (Vector3{0, -0.1f, 0.2f}));
  EXPECT_FLOAT_EQ(s.motor.maxPower, 150);
  // The list includes reverse and neutral: with neutral = 1, index 0 is reverse (-3.0), index 1 is
  // neutral (0) and indices 2 to 4 are the forward gears.
  EXPECT_EQ(s.gearbox.ratios.size(), 5u);
  EXPECT_FLOAT_EQ(s.gearbox.shiftDownRPM, 2900);
  EXPECT_EQ(s.drive.layout, DriveLayout::All);
  EXPECT_FLOAT_EQ(s.drive.nitroCof, 1.5f);
  EXPECT_FLOAT_EQ(s.front.suspension.spring, 35000);
  EXPECT_FLOAT_EQ(s.rear.handbrakeTorque, 2100);
  EXPECT_FLOAT_EQ(s.tyre.peakFriction, 1.1f);
}

TEST(CarSettingsTomlTest, BadValuesAreLoggedAndKeepTheDefault) {
  const CarSettings defaults;
  // text | how many warnings
  struct Row { const char* text; size_t warnings; } rows[] = {
      {"[body]\nmass = -5", 1},
      {"[body]\nmass = \"heavy\"", 1},
      {"[motor]\nmax_power = 1e9", 1},
      {"[gearbox]\nratios = [3.0, 0, 2.0]\nneutral = 1", 1},    // a positive reverse ratio
      {"[gearbox]\nratios = [-3.0, 1.0, 2.0]", 1},              // neutral is not 0
      {"[drive]\nlayout = \"sideways\"", 1},
      {"[front]\nsteered = 1", 1},
      {"[body]\ncenter_of_mass = [0, 1]", 1},
      {"[gearbox]\nshift_up_rpm = 3000\nshift_down_rpm = 2900", 1},
  };
  // A bad value is not a failed parse: the call still returns true, and only the warning count and
  // the kept default reveal it. A fresh CarSettings per row stops one row's result from hiding
  // another's.
  for (const Row& r : rows) {
    CarSettings s;
    const uint64_t mark = Log::Mark();
    // Each row its own source: a problem is said once per source.
    EXPECT_TRUE(ParseCarSettings(r.text, s, std::string("row ") + r.text));
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), r.warnings) << r.text;
    EXPECT_FLOAT_EQ(s.body.mass, defaults.body.mass) << r.text;
    EXPECT_FLOAT_EQ(s.motor.maxPower, defaults.motor.maxPower) << r.text;
    EXPECT_EQ(s.gearbox.ratios, defaults.gearbox.ratios) << r.text;
    EXPECT_EQ(s.drive.layout, defaults.drive.layout) << r.text;
    EXPECT_EQ(s.front.steered, defaults.front.steered) << r.text;
    // The last row is already in this order, 2900 below 3000, yet must draw a warning, so for that
    // row the count above is the real check.
    EXPECT_LT(s.gearbox.shiftDownRPM, s.gearbox.shiftUpRPM) << r.text;
  }
}

TEST(CarSettingsTomlTest, NotTomlOrMissingFileFailsWithAnError) {
  CarSettings s;
  const uint64_t mark = Log::Mark();
  EXPECT_FALSE(ParseCarSettings("[body\nmass = ", s, "broken"));
  EXPECT_FALSE(LoadCarSettings("/nonexistent/car.toml", s));
  // One error per failed call. Both calls share s, so the mass check below covers the malformed
  // text and the missing file together.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), 2u);
  EXPECT_FLOAT_EQ(s.body.mass, CarSettings{}.body.mass);
}

TEST(CarSettingsTomlTest, ExampleCarsLoadWithoutWarnings) {
  int cars = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TREVOLANT_DATA_DIR) / "cars")) {
    // garage.toml sits in the same folder but is not checked as a car.
    if (e.path().extension() != ".toml" || e.path().filename() == "garage.toml") continue;
    CarSettings s;
    const uint64_t mark = Log::Mark();
    EXPECT_TRUE(LoadCarSettings(e.path().string(), s)) << e.path();
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 0u) << e.path();
    ++cars;
  }
  // Without this floor a folder with no car files would pass, since the loop would check nothing.
  EXPECT_GE(cars, 3);
}

}  // namespace
}  // namespace tv::vehicle
