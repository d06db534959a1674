// The driving demo built headless and driven the ways a player drives it: the
// on-screen controls pressed with a pointer, the keyboard, and the gamepad's axes.
#include <cmath>

#include "car/MobileCarController.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "scene/demo/DemoScene.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

const std::string kCars = std::string(TREVOLANT_DATA_DIR) + "/cars";
constexpr int kTouch = 0;

class DrivingDemoTest : public EngineFixture {
 protected:
  DrivingDemoTest() {
    input().SetScreen(1280, 720, 96);
    mark = Log::Mark();
    demo = demo::BuildDrivingDemo(scene(), kCars);
    Step(30);  // the car settles on its springs
    start = car().position();
  }

  Transform& car() { return demo.car->transform(); }
  Vector2 Centre(SceneObject* control) { return control->GetComponent<RectTransform>()->screenRect().center(); }
  void Press(SceneObject* control, int id = kTouch) {
    input().QueuePointerDown(id, Centre(control));
  }
  void Release(SceneObject* control, int id = kTouch) { input().QueuePointerUp(id, Centre(control)); }
  // Degrees the car's heading is from +z, positive to the right (towards +x).
  float Heading() {
    const Vector3 f = car().forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  static float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

  uint64_t mark = 0;
  demo::DrivingDemo demo;
  Vector3 start;
};

TEST_F(DrivingDemoTest, BuildsWithoutComplaintAndWiresTheControlsThroughTheRunController) {
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning) + Log::CountSince(mark, LogLevel::Error), 0u)
      << (Log::Since(mark).empty() ? "" : Log::Since(mark).front().message);
  ASSERT_NE(demo.run, nullptr);
  EXPECT_EQ(demo.run->selectedCar.get(), demo.car);
  EXPECT_EQ(demo.run->mobilecarcontroller.get(), demo.car->GetComponent<MobileCarController>());
  EXPECT_TRUE(demo.run->drivetrainScript);
  // Button steering by default: steering shown, shift buttons left to manual tilt play.
  EXPECT_TRUE(demo.controls.steering->activeInHierarchy());
  EXPECT_FALSE(demo.controls.shifting->activeInHierarchy());
  EXPECT_TRUE(demo.controls.throttle->activeInHierarchy());
  int cameras = 0;
  for (Camera* c : scene().FindObjectsOfType<Camera>()) cameras += c->isActiveAndEnabled() ? 1 : 0;
  EXPECT_EQ(cameras, 1) << "only the chase camera draws";
  EXPECT_NEAR(start.x, demo::kCarStart.x, 0.05f);
  EXPECT_NEAR(start.z, demo::kCarStart.z, 0.3f);
}

struct ThrottleCase {
  const char* name;
  bool key;  // hold the up arrow, else press the on-screen pedal
};

class DrivingDemoThrottle : public DrivingDemoTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(DrivingDemoThrottle, ThreeSecondsOfThrottleDriveStraightAheadAndTheCameraKeepsUp) {
  if (GetParam().key)
    input().QueueKey(KeyCode::UpArrow, true);
  else
    Press(demo.controls.throttle);
  RunFor(3);
  const Vector3 moved = car().position() - start;
  EXPECT_GT(moved.z, 10) << "forward is +z";
  EXPECT_LT(std::fabs(moved.x), 1.0f) << "nothing steers";
  EXPECT_GT(demo.run->currentSpeed, 20) << "km/h";

  // The chase camera is behind the car, above it, and sees it near the screen's middle.
  const Vector3 cam = demo.camera->transform().position();
  EXPECT_LT(cam.z, car().position().z - 3);
  EXPECT_GT(cam.y, car().position().y + 1);
  const Vector3 onScreen = demo.camera->GetComponent<Camera>()->WorldToScreenPoint(car().position(), 1280, 720);
  EXPECT_GT(onScreen.z, 0);
  EXPECT_NEAR(onScreen.x, 640, 200);

  // Letting go and braking the same way slows the car hard.
  if (GetParam().key) {
    input().QueueKey(KeyCode::UpArrow, false);
    input().QueueKey(KeyCode::DownArrow, true);
  } else {
    Release(demo.controls.throttle);
    Press(demo.controls.brake, kTouch + 1);
  }
  Step(1);
  EXPECT_FALSE(demo.run->mobilecarcontroller->throttlengui);
  const float speed = demo.run->currentSpeed;
  RunFor(1);
  EXPECT_LT(demo.run->currentSpeed, speed - 10);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DrivingDemoThrottle,
                         ::testing::Values(ThrottleCase{"OnScreenPedal", false}, ThrottleCase{"UpArrow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingDemoTest, SteeringButtonsTurnTheCarTheirWayAndReleasingCentres) {
  for (const auto& [button, sign] : {std::pair{demo.controls.turnLeft, -1.0f}, std::pair{demo.controls.turnRight, 1.0f}}) {
    const float before = Heading();
    Press(demo.controls.throttle, 0);
    Press(button, 1);  // a second finger
    RunFor(2);
    EXPECT_GT(sign * Turned(before, Heading()), 15) << button->name();
    Release(button, 1);
    Release(demo.controls.throttle, 0);
    input().QueueKey(KeyCode::Space, true);  // handbrake from the keyboard, to settle before the next turn
    RunFor(3);
    input().QueueKey(KeyCode::Space, false);
    Step(1);
    EXPECT_EQ(demo.run->mobilecarcontroller->steer, 0) << button->name();
  }
}

TEST_F(DrivingDemoTest, GamepadTriggerDrivesAndTheGearLabelShowsAForwardGear) {
  input().SetAxis("Throttle", 1);
  RunFor(4);
  EXPECT_GT(car().position().z - start.z, 10);
  const std::string gear = demo.controls.gearLabel->GetComponent<Text>()->text;
  ASSERT_FALSE(gear.empty());
  EXPECT_NE(gear, "R");
  EXPECT_NE(gear, "H");
}

}  // namespace
}  // namespace tv::test
