// The touch controller's input hook as a table of cases, the sensitivity mapping, and
// the two resets.
#include <gtest/gtest.h>

#include "car/CarReset.h"
#include "car/DrivingControls.h"
#include "car/MobileCarController.h"
#include "car/SetSensitivity.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Drivetrain.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// The rows fit a * (0.95 + 1.05 * |a|): 0.5 gives 0.5 * 1.475 = 0.7375, and 0.62 gives 0.62 *
// 1.601 = 0.9926. The sign of the tilt carries through, and a full g gives 2, so callers must
// expect values beyond the -1 to 1 that the steering buttons give.
TEST(TiltSteerTest, FormulaIsUnclamped) {
  // a (g) | steering
  struct Row { float a, steer; } rows[] = {{0, 0}, {0.5f, 0.7375f}, {-0.5f, -0.7375f}, {1, 2}, {-1, -2}, {0.62f, 0.9926f}};
  for (const Row& r : rows) EXPECT_NEAR(TiltSteer(r.a), r.steer, 1e-4f) << r.a;
}

class MobileCarControllerTest : public test::EngineFixture {
 protected:
  // Both components share one object, and no physics is installed, so the tests read the
  // controller's output directly through Get.
  MobileCarControllerTest() {
    SceneObject& car = scene().CreateObject("Car");
    drivetrain = &car.AddComponent<vehicle::Drivetrain>();
    controller = &car.AddComponent<MobileCarController>();
    // A gear that is neither zero nor next to it: a request up (4), a request down (2) and no
    // request (3) can be told apart from each other and from the zeros Get starts with.
    drivetrain->gear = 3;
  }
  struct Out {
    float throttle, brake, steer, handbrake, clutch;
    bool start;
    int gear;
  };
  // GetInput fills its reference parameters, starting here from zeros. The call has a side effect:
  // it takes any pending gear request and clears its flag, so two calls in a row can return
  // different gears.
  Out Get() {
    Out o{};
    controller->GetInput(o.throttle, o.brake, o.steer, o.handbrake, o.clutch, o.start, o.gear);
    return o;
  }
  vehicle::Drivetrain* drivetrain = nullptr;
  MobileCarController* controller = nullptr;
};

TEST_F(MobileCarControllerTest, InputsFromEachControlMode) {
  // touch steer | touch pedals | nitro | thr btn | brk btn | hb btn | steer | tilt x | sliders (t, b) ||
  // throttle | brake | steering | handbrake
  struct Row {
    // The first two flags choose the sources independently: touch picks the steer field over tilt,
    // touchPedals picks the button flags over the sliders. Nitro then forces the throttle to 1 in
    // either pedal mode and leaves the brake as it was.
    bool touch, touchPedals, nitro, thr, brk, hb;
    float steer, tilt, sliderT, sliderB;
    float throttle, brake, steering, handbrake;
  } rows[] = {
      {true, true, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0},
      {true, true, false, true, true, true, -1, 0.9f, 0.3f, 0.4f, 1, 1, -1, 1},  // buttons; tilt and sliders ignored
      {true, true, true, false, false, false, 1, 0, 0, 0, 1, 0, 1, 0},           // nitro means full throttle
      {false, true, false, false, false, false, 1, 0.5f, 0, 0, 0, 0, 0.7375f, 0},  // tilt ignores the buttons
      {false, true, false, false, false, false, 0, -1, 0, 0, 0, 0, -2, 0},        // unclamped
      {true, false, false, true, true, false, 0, 0, 0.3f, 0.6f, 0.3f, 0.6f, 0, 0},  // sliders ignore the buttons
      {true, false, true, false, false, false, 0, 0, 0, 0.2f, 1, 0.2f, 0, 0},       // nitro with the slider at 0
  };
  for (const Row& r : rows) {
    controller->touchControl = r.touch;
    controller->touchThrottleControl = r.touchPedals;
    controller->nitro = r.nitro;
    controller->throttlengui = r.thr;
    controller->brakengui = r.brk;
    controller->handbrakengui = r.hb;
    controller->steer = r.steer;
    // Only the x axis carries the row's tilt. In the touch rows it must have no effect, which is
    // why the second row sets it to 0.9.
    input().SetAcceleration({r.tilt, -1, 0});
    // The slider values are statics of the pedal classes, so no pedal object has to exist for the
    // controller to read them.
    Throttle::throttleSliderValue = r.sliderT;
    Brake::brakeSliderValue = r.sliderB;
    const Out o = Get();
    EXPECT_FLOAT_EQ(o.throttle, r.throttle);
    EXPECT_FLOAT_EQ(o.brake, r.brake);
    EXPECT_NEAR(o.steer, r.steering, 1e-5f);
    EXPECT_FLOAT_EQ(o.handbrake, r.handbrake);
    // Clutch, start and gear do not depend on the control mode. The gear is the drivetrain's own
    // 3, as no row asks for a shift.
    EXPECT_EQ(o.clutch, 0);
    EXPECT_FALSE(o.start);
    EXPECT_EQ(o.gear, 3);
  }
}

TEST_F(MobileCarControllerTest, GearRequestsAreTakenOnceAndCancelEachOther) {
  // up | down || target gear
  struct Row { bool up, down; int target; } rows[] = {{false, false, 3}, {true, false, 4}, {false, true, 2}, {true, true, 3}};
  // GetInput reports a target and leaves drivetrain->gear at 3, so each row starts from the same
  // gear. With both flags set the target is 3 + 1 - 1 = 3, and both requests are still used up.
  for (const Row& r : rows) {
    controller->gearupgui = r.up;
    controller->geardowngui = r.down;
    EXPECT_EQ(Get().gear, r.target);
    EXPECT_FALSE(controller->gearupgui);
    EXPECT_FALSE(controller->geardowngui);
    EXPECT_EQ(Get().gear, 3) << "taken once";
  }
}

TEST_F(MobileCarControllerTest, HeldGearUpShiftsTheCarOnce) {
  // The button sets the request on press; holding it does not set it again.
  SceneObject& road = scene().CreateObject("Road");
  // The box is 1 high and centred at -0.5, so the road's surface lies at y = 0.
  road.transform().position({0, -0.5f, 0});
  road.AddComponent<BoxCollider>(Vector3{50, 1, 50});
  InstallPhysics(engine());
  SceneObject& car = scene().CreateObject("Manual");
  // The collider is 0.6 high with its centre 0.3 up, which puts its underside at the object's
  // origin. The car therefore starts 0.7 above the road.
  car.AddComponent<BoxCollider>(Vector3{1.8f, 0.6f, 4}, Vector3{0, 0.3f, 0});
  car.AddComponent<RigidBody>();
  car.transform().position({0, 0.7f, 0});
  vehicle::CarSettings s;
  // With the automatic gearbox on, a shift could come from the gearbox and not from the request
  // being tested.
  s.automatic = false;
  auto& d = car.AddComponent<vehicle::Drivetrain>();
  d.Configure(s);
  auto& c = car.AddComponent<MobileCarController>();
  time().fixedDeltaTime = 0.02f;
  // One step lets the components start before the gear is read, so the comparison uses the gear
  // the running car is really in.
  Step(1, 0.02f);
  const int start = d.gear;
  // Set a single time, as a press does. The 50 steps that follow make one second of driving, in
  // which a request that was not cleared would shift again and end above start + 1.
  c.gearupgui = true;
  Step(50, 0.02f);
  EXPECT_EQ(d.gear, start + 1);
}

// Both mappings are straight lines: steer time is 0.7 - 0.4 * s and release time is 0.25 - 0.24 *
// s. For s = 0.25 that is 0.7 - 0.1 = 0.6 and 0.25 - 0.06 = 0.19. Higher sensitivity means shorter
// times, and the release time is still 0.01 at s = 1.
TEST(SetSensitivityTest, MapsTheStoredSensitivity) {
  struct Row { float s, steer, release; } rows[] = {{0.25f, 0.6f, 0.19f}, {0, 0.7f, 0.25f}, {1, 0.3f, 0.01f}};
  for (const Row& r : rows) {
    EXPECT_NEAR(SetSensitivity::SteerTimeFor(r.s), r.steer, 1e-6f);
    EXPECT_NEAR(SetSensitivity::SteerReleaseTimeFor(r.s), r.release, 1e-6f);
  }
}

class CarInputFixture : public test::EngineFixture {};

TEST_F(CarInputFixture, SetSensitivityAppliesTheStoreBeforeTheFirstFrame) {
  // Stored before the component exists, so its first read finds it: 0.7 - 0.4 * 0.5 = 0.5 and 0.25
  // - 0.24 * 0.5 = 0.13.
  prefs().SetFloat("Sensitivity", 0.5f);
  SceneObject& car = scene().CreateObject("Car");
  car.AddComponent<vehicle::Drivetrain>();
  auto& c = car.AddComponent<MobileCarController>();
  car.AddComponent<SetSensitivity>();
  Step();
  EXPECT_NEAR(c.steerTime, 0.5f, 1e-6f);
  EXPECT_NEAR(c.steerReleaseTime, 0.13f, 1e-6f);
}

TEST_F(CarInputFixture, SetSensitivityKeepsAStoredValueOutsideTheSliderInItsRange) {
  // Finite values are held to 0..1: 1e30 acts as 1 (0.3) and -3 as 0 (0.7). NaN and infinity have
  // no usable position and give 0.6, the result for a sensitivity of 0.25. Infinity is thus not
  // treated as a very large number.
  struct Row { float stored, steer; } rows[] = {
      {std::nanf(""), 0.6f}, {INFINITY, 0.6f}, {1e30f, 0.3f}, {-3, 0.7f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    prefs().SetFloat("Sensitivity", r.stored);
    SceneObject& car = scene().CreateObject("Car");
    car.AddComponent<vehicle::Drivetrain>();
    auto& c = car.AddComponent<MobileCarController>();
    car.AddComponent<SetSensitivity>();
    Step();
    EXPECT_NEAR(c.steerTime, r.steer, 1e-6f);
    // Without the range, a large stored value would push 0.25 - 0.24 * s below zero.
    EXPECT_GT(c.steerReleaseTime, 0);
    scene().Destroy(car);
  }
}

TEST_F(CarInputFixture, ResetUnderRoadPutsTheCarBackUpright) {
  InstallPhysics(engine());
  SceneObject& car = scene().CreateObject("Player");
  car.tag(std::string(Tags::Player));
  car.transform().SetPositionAndRotation({3, -5, 7}, Quaternion::Euler(40, 10, 80));
  SceneObject& trigger = scene().CreateObject("Below");
  auto& reset = trigger.AddComponent<CarResetUnderRoad>();
  reset.yPosition = 1.5f;
  Step();
  // Nothing in the test assigns this reference; the component has filled it in by the end of the
  // first step. The trigger calls below depend on it.
  ASSERT_TRUE(reset.car);
  // A loose part falling through leaves the player's car where it is.
  SceneObject& part = scene().CreateObject("LoosePart");
  part.transform().position({3, -5, 7});
  reset.OnTriggerEnter(part.AddComponent<BoxCollider>());
  EXPECT_EQ(car.transform().position(), (Vector3{3, -5, 7}));
  // The collider sits on a child of the car, yet the whole car must move. The reset keeps x and z,
  // sets y to yPosition and clears the rotation, tilt and heading alike.
  SceneObject& body = scene().CreateObject("Body", &car.transform());
  Collider& own = body.AddComponent<BoxCollider>();
  reset.OnTriggerEnter(own);
  EXPECT_EQ(car.transform().position(), (Vector3{3, 1.5f, 7}));
  EXPECT_NEAR(Quaternion::Angle(car.transform().rotation(), Quaternion::identity()), 0, 1e-3f);

  // Beside the road, it comes back onto it.
  reset.roadHalfWidth = 6;
  car.transform().position({-40, -3, 7});
  // x is held to -6..6, so -40 becomes -6 while z stays 7. The earlier call left x = 3 alone.
  reset.OnTriggerEnter(own);
  EXPECT_EQ(car.transform().position(), (Vector3{-6, 1.5f, 7}));
}

TEST_F(CarInputFixture, KeyRResetsTheTarget) {
  SceneObject& car = scene().CreateObject("Car");
  car.transform().position({10, 3, 50});
  auto& r = scene().CreateObject("Reset").AddComponent<resetCar>();
  r.target = car;
  // A step without the key shows that the component does not move its target merely by running.
  Step();
  EXPECT_EQ(car.transform().position(), (Vector3{10, 3, 50}));
  // The key is queued and takes effect in the next step. The target goes to a fixed point,
  // whatever its position was.
  input().QueueKey(KeyCode::R, true);
  Step();
  EXPECT_EQ(car.transform().position(), (Vector3{0, 0.2f, 0}));
}

TEST_F(CarInputFixture, PedalStaticsResetBetweenTests) {
  Throttle::throttleSliderValue = 0.7f;
  Brake::brakeSliderValue = 0.4f;
  // These statics outlive a scene, so a value left by one test would reach the next as a pressed
  // pedal. The registry must know both of them for this to return them to 0.
  StaticsRegistry::ResetAll();
  EXPECT_EQ(Throttle::throttleSliderValue, 0);
  EXPECT_EQ(Brake::brakeSliderValue, 0);
}

}  // namespace
}  // namespace tv
