// The showroom's figures come from the car's own settings: more power is quicker, a low
// redline caps the top speed, and the game's cars read as the cars they are.
#include <gtest/gtest.h>

#include "platform/vehicle/CarFigures.h"
#include "platform/vehicle/CarSettingsToml.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/Motor.h"

namespace tv::vehicle {
namespace {

CarSettings Load(const char* file) {
  CarSettings s;
  EXPECT_TRUE(LoadCarSettings(std::string(TREVOLANT_DATA_DIR) + "/cars/" + file, s)) << file;
  return s;
}

TEST(CarFigures, FollowTheSettings) {
  CarSettings base;
  const CarFigures f = ComputeCarFigures(base);
  EXPECT_FLOAT_EQ(f.powerKw, base.motor.maxPower);
  ASSERT_GT(f.zeroTo100s, 2.0f);
  EXPECT_LT(f.zeroTo100s, 30.0f);

  CarSettings strong = base;
  strong.motor.maxPower *= 2;
  strong.motor.maxTorque *= 2;
  const CarFigures g = ComputeCarFigures(strong);
  EXPECT_LT(g.zeroTo100s, f.zeroTo100s) << "twice the power is quicker";
  EXPECT_GE(g.topSpeedKmh, f.topSpeedKmh);

  CarSettings slippery = base;
  slippery.body.dragArea *= 0.5f;
  slippery.motor.maxRPM = 20000;  // so the power, not the redline, sets the top speed
  CarSettings draggy = slippery;
  draggy.body.dragArea *= 3;
  EXPECT_GT(ComputeCarFigures(slippery).topSpeedKmh, ComputeCarFigures(draggy).topSpeedKmh);

  CarSettings shortGeared = base;
  shortGeared.motor.maxRPM = shortGeared.motor.idleRPM + 1500;
  const float redline = RpmToRadPerSec(shortGeared.motor.maxRPM) /
                        TotalRatio(shortGeared.gearbox, TopGear(shortGeared.gearbox)) * shortGeared.rear.wheelRadius * 3.6f;
  EXPECT_NEAR(ComputeCarFigures(shortGeared).topSpeedKmh, redline, 0.5f) << "the redline caps it";
}

TEST(CarFigures, TheSupercarOutrunsTheStarter) {
  const CarFigures hatch = ComputeCarFigures(Load("player_hatch.toml"));
  const CarFigures super = ComputeCarFigures(Load("player_supercar.toml"));
  EXPECT_GT(super.powerKw, hatch.powerKw);
  EXPECT_GT(super.topSpeedKmh, hatch.topSpeedKmh);
  ASSERT_GT(super.zeroTo100s, 0);
  EXPECT_LT(super.zeroTo100s, hatch.zeroTo100s);
}

}  // namespace
}  // namespace tv::vehicle
