// Nitro on the real starter car and its drivetrain: full throttle with the pedal
// released, the raised limits while held and the base limits after release, and a
// quicker 0-100 km/h than the throttle button alone.
#include <gtest/gtest.h>

#include <iostream>

#include "car/MobileCarController.h"
#include "car/boost/BoostButtons.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/Drivetrain.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/cars/PlayerCarTemplate.h"
#include "run/RunLinks.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

class NitroDrive : public EngineFixture {
 protected:
  void SetUp() override {
    InstallPhysics(engine());
    time().fixedDeltaTime = 0.02f;
    scene().CreateObject("Road").AddComponent<BoxCollider>(Vector3{200, 1, 4000}, Vector3{0, -0.5f, 0});
    MakeCar(0);
  }
  // The starter with its run controller and a nitro button, settled on its springs.
  void MakeCar(float x) {
    const scene::GarageData data = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
    const scene::PlayerCarSpec* starter = &data.cars.front();
    for (const auto& c : data.cars)
      if (c.id == 0) starter = &c;
    auto paint = std::make_shared<Material>("Standard", "Paint");
    SceneObject& car = scene::BuildPlayerCar(scene(), nullptr, *starter, paint, scene::MakePlayerCarMaterials());
    car.transform().position(car.transform().position() + Vector3{x, 0, -1900});
    car.SetActive(true);
    // The run controller only as the buttons' way to the car.
    auto& run = scene().CreateObject("Run", nullptr, false).AddComponent<PlayerRun>();
    run.selectedCar = car;
    run.drivetrainScript = car.GetComponent<vehicle::Drivetrain>();
    controller = car.GetComponent<MobileCarController>();
    drive = run.drivetrainScript.get();
    nitro = &scene().CreateObject("NitroButton").AddComponent<Nitro>();
    nitro->selectedGameCar = run;
    RunFor(1.0f);  // settle on the springs
  }
  // s from standstill to 100 km/h (or the time limit).
  float ZeroToHundred(float limit = 30) {
    const double t0 = time().time;
    while (drive->currentspeed < 100 && time().time - t0 < limit) Step(1, 1.0f / 60);
    return static_cast<float>(time().time - t0);
  }
  MobileCarController* controller = nullptr;
  vehicle::Drivetrain* drive = nullptr;
  Nitro* nitro = nullptr;
  PointerEvent e;
};

TEST_F(NitroDrive, HeldItGivesFullThrottleAndRaisedLimitsThenTheBaseOnes) {
  const float power = drive->baseMaxPower, torque = drive->baseMaxTorque;
  nitro->OnPointerDown(e);
  RunFor(0.5f);
  EXPECT_TRUE(controller->nitro);
  float throttle = 0, brake = 0, steer = 0, handbrake = 0, clutch = 0;
  bool start = false;
  int gear = 0;
  controller->GetInput(throttle, brake, steer, handbrake, clutch, start, gear);
  EXPECT_FLOAT_EQ(throttle, 1) << "full throttle with the pedal released";
  EXPECT_FLOAT_EQ(drive->maxPower, power * drive->nitroCof);
  EXPECT_FLOAT_EQ(drive->maxTorque, torque * drive->nitroCof);
  EXPECT_GT(drive->currentspeed, 5);
  nitro->OnPointerUp(e);
  Step(2, 0.02f);
  EXPECT_FALSE(controller->nitro);
  EXPECT_FLOAT_EQ(drive->maxPower, power) << "the base limits in the next physics step";
  EXPECT_FLOAT_EQ(drive->maxTorque, torque);
  EXPECT_LT(drive->throttle, 0.05f);
}

TEST_F(NitroDrive, ReachesAHundredSoonerThanTheThrottleAlone) {
  controller->throttlengui = true;
  const float plain = ZeroToHundred();
  // A second starter beside the first, from a standstill with nitro.
  controller->throttlengui = false;
  MakeCar(20);
  ASSERT_LT(drive->currentspeed, 1);
  nitro->OnPointerDown(e);
  const float boosted = ZeroToHundred();
  nitro->OnPointerUp(e);
  std::cout << "0-100 km/h: " << plain << " s on the throttle, " << boosted << " s with nitro\n";
  RecordProperty("zero_to_100_s", std::to_string(plain));
  RecordProperty("zero_to_100_nitro_s", std::to_string(boosted));
  ASSERT_LT(plain, 30) << "the starter reaches 100 km/h at all";
  EXPECT_LT(boosted, plain * 0.95f);
}

TEST_F(NitroDrive, HidingTheHeldButtonReleasesNitro) {
  nitro->OnPointerDown(e);
  Step(3);
  nitro->gameObject().SetActive(false);  // the pause hides the driving interface
  Step(3);
  EXPECT_FALSE(controller->nitro);
  EXPECT_FALSE(drive->nitro);
}

}  // namespace
}  // namespace tv::test
