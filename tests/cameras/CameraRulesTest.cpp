// The cameras' formulas, checked against the values the game is tuned to.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/CameraRules.h"

namespace tv::cameras {
namespace {

// Checks the camera formulas as plain functions, with no engine, scene or frames: each test feeds
// a table of inputs and compares the results. Most rows sit on or just past a limit, so the tables
// also record where a value is clamped, wrapped or refused. Functions that may have no answer
// return an empty optional, and the caller then leaves things as they are.
TEST(CameraRules, ViewCycleAndTheRowEachViewApplies) {
  struct Case {
    int stored;
    std::optional<int> next;
    float shadows;
    bool driverCam, chaseCam, cinemaCam, rearButton, interior;
  };
  const Case cases[] = {
      // stored  next  shadow  driver chase  cinema rear   inside
      {0, 1, 40, true, false, false, true, true},
      {1, 2, 60, false, true, false, true, false},
      {2, 0, 70, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(NextView(c.stored), c.next);
    const std::optional<ViewRow> r = RowFor(c.stored);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->shadowDistance, c.shadows);
    EXPECT_EQ(r->gameCarCamera, c.driverCam);
    EXPECT_EQ(r->backCamera, c.chaseCam);
    EXPECT_EQ(r->cinematicCamera, c.cinemaCam);
    EXPECT_EQ(r->rearButton, c.rearButton);
    EXPECT_EQ(r->interior, c.interior);
  }
  // The values just outside 0 to 2 on both sides, and one far off, have neither a next view nor a
  // row.
  for (int bad : {-1, 3, 100}) {
    EXPECT_FALSE(NextView(bad)) << bad;
    EXPECT_FALSE(RowFor(bad)) << bad;
  }
}

TEST(CameraRules, DragStepIsTheShareOfTheScreenMovedAndSurvivesAZeroDensity) {
  struct Case {
    float deltaPx, widthPx, dpi, expected;
  };
  // The step is the moved share of the width times the largest step: 640 / 1280 * 2.5 = 1.25. For
  // 5000 px that would be about 9.8, so it is cut to 2.5. The density does not change the result,
  // but a zero must not reach a division.
  const Case cases[] = {
      {0, 1280, 160, 0},          // no movement, no step
      {640, 1280, 160, 1.25f},    // half the width: half of 2.5
      {-640, 1280, 160, -1.25f},  // the finger's direction
      {5000, 1280, 160, 2.5f},    // never more than the largest step
      {640, 1280, 0, 1.25f},      // no density from the device: 96 dpi stands in
      {640, 1280, -3, 1.25f},
  };
  for (const Case& c : cases) {
    const float step = DragStep(c.deltaPx, c.widthPx, c.dpi, 2.5f);
    EXPECT_TRUE(std::isfinite(step));
    EXPECT_NEAR(step, c.expected, 1e-5f) << c.deltaPx << " px at " << c.dpi << " dpi";
  }
  EXPECT_EQ(UsableDpi(0), 96.0f);
  EXPECT_EQ(UsableDpi(401), 401.0f);
}

TEST(CameraRules, FieldsOfViewWithSpeedAndDistance) {
  struct Case {
    const char* what;
    float got, expected;
  };
  // Beside the car the cinematic zoom loses 1.5 degrees per unit of distance from 74, down to 20:
  // 74 - 27 * 1.5 = 33.5, and 36 is exactly where 20 is reached. The driver's view gains one
  // degree per 50 km/h, up to 65.
  const Case cases[] = {
      {"chase at rest", ChaseFov(0, 0.5f, 60, 75), 60},
      {"chase at 15", ChaseFov(15, 0.5f, 60, 75), 67.5f},
      {"chase at 30", ChaseFov(30, 0.5f, 60, 75), 75},
      {"chase at 50", ChaseFov(50, 0.5f, 60, 75), 75},
      {"driver at rest", DriverFov(0), 60},
      {"driver at 125 km/h", DriverFov(125), 62.5f},
      {"driver at 250 km/h", DriverFov(250), 65},
      {"driver at 400 km/h", DriverFov(400), 65},
      {"cinematic beside, close", CinematicZoomTarget(0, 0), 74},
      {"cinematic behind at 27", CinematicZoomTarget(27, 1), 20},
      {"cinematic beside at 27", CinematicZoomTarget(27, 0), 33.5f},
      {"cinematic beside at 36", CinematicZoomTarget(36, 0), 20},
      {"cinematic beside at 60", CinematicZoomTarget(60, 0), 20},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
}

TEST(CameraRules, RollFollowsTheTiltOnlyWithTiltSteering) {
  for (float ax : {-1.0f, 0.3f, 0.9f}) EXPECT_EQ(ChaseRollTarget(0, 0, ax), 0) << "touch steering never rolls";
  EXPECT_NEAR(ChaseRollTarget(1, 0, 0.5f), -17.5f, 1e-5f);
  // The drift mode scales the same tilt by 15 instead of 35: -0.5 * 15 = -7.5.
  EXPECT_NEAR(ChaseRollTarget(1, 2, 0.5f), -7.5f, 1e-5f) << "gentler in the drift mode";
  EXPECT_EQ(ChaseRollRate(0, 0), 1);     // at least 1
  EXPECT_EQ(ChaseRollRate(0, 10), 20);   // twice the gap
  EXPECT_EQ(ChaseRollRate(350, 40), 50); // across 0 the short way (50 degrees), capped at 50
  // The device's roll: radians without a limit, clamped degrees with one.
  EXPECT_NEAR(DeviceRoll({0.5f, -0.5f, 0}, 0), 0.785398f, 1e-5f);
  // The same 45 degree tilt as above, held to the limit of 10.
  EXPECT_NEAR(DeviceRoll({0.5f, -0.5f, 0}, 10), 10, 1e-5f);
  EXPECT_NEAR(DeviceRoll({-0.1f, -1, 0}, 10), -5.7106f, 1e-3f);
}

TEST(CameraRules, OrbitPitchAndGarageViewport) {
  EXPECT_EQ(OrbitPitch(30, -20, 80), 30);
  EXPECT_EQ(OrbitPitch(95, -20, 80), 80);
  EXPECT_EQ(OrbitPitch(-45, -20, 80), -20);
  // 370 becomes 10 before the limits apply; clamping first would give 80.
  EXPECT_EQ(OrbitPitch(370, -20, 80), 10) << "wrapped first";
  EXPECT_EQ(OrbitPitch(-370, -20, 80), -10);
  struct Case {
    float aspect;
    std::optional<float> left;
  };
  // The offsets come back unchanged, so they can be compared exactly. At 1.25 the screen is too
  // narrow for any of them and the result is empty.
  for (const Case& c : {Case{2.17f, 0.05f}, Case{1.78f, 0.05f}, Case{1.7f, 0.05f}, Case{1.6f, 0.025f},
                        Case{1.5f, 0.025f}, Case{1.4f, -0.01f}, Case{1.33f, -0.01f}, Case{1.25f, std::nullopt}})
    EXPECT_EQ(ViewportLeft(c.aspect, 0.05f, 0.025f, -0.01f), c.left) << c.aspect;
}

}  // namespace
}  // namespace tv::cameras
