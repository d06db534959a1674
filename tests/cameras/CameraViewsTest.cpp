// The cinematic and driver's views, the garage orbit with its fitter, and the
// free cameras, each on the few objects it needs.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/ButtonDragBlock.h"
#include "cameras/CameraNguiButton.h"
#include "cameras/CameraPosition.h"
#include "cameras/CarCameraScript.h"
#include "cameras/CinematicCamera.h"
#include "cameras/DriverCamera.h"
#include "cameras/FreeCameras.h"
#include "cameras/MouseOrbit.h"
#include "flow/MenuFlow.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/RunLinks.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

// Puts a boxed car with a physics body at the origin and a camera with CinematicCamera in the same
// scene. Gravity is zero and there is no ground, so the car hovers half a metre up until a test
// gives it a velocity.
class CinematicTest : public EngineFixture {
 protected:
  CinematicTest() {
    InstallPhysics(engine()).gravity({0, 0, 0});
    InstallRenderer(engine());
    car = &scene().CreateObject("Car");
    car->transform().position({0, 0.5f, 0});
    car->AddComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.4f});
    body = &car->AddComponent<RigidBody>();
    // The run object is created inactive and stays so: it only carries the PlayerRun that names
    // the selected car. It is published through PlayerRun::current before the CinematicCamera is
    // added, so the car is already there whenever the component first looks for it.
    SceneObject& holder = scene().CreateObject("Run", nullptr, false);
    PlayerRun& run = holder.AddComponent<PlayerRun>();
    run.selectedCar = *car;
    PlayerRun::current = run;
    cam = &scene().CreateObject("Cinematic");
    cam->AddComponent<Camera>();
    cinema = &cam->AddComponent<CinematicCamera>();
  }
  SceneObject *car, *cam;
  RigidBody* body;
  CinematicCamera* cinema;
};

TEST_F(CinematicTest, AStandingCarIsFilmedFromAboveAtTheRolledHeight) {
  // Thirty seconds lets the smoothed height and the pull-back settle; the bounds below are wide
  // because the height and side are rolled at random.
  RunFor(30);
  const Vector3 c = cam->transform().position();
  // The pull-back along its downward view holds it somewhat above the rolled height.
  EXPECT_GT(c.y - 0.5f, cinema->heightTargetLerped - 0.5f);
  EXPECT_LT(c.y - 0.5f, 30);
  EXPECT_GE(cinema->heightTarget, 4);
  EXPECT_LE(cinema->heightTarget, 7);
  EXPECT_TRUE(cinema->IfSee()) << "the car stays in frame";
  EXPECT_LT(Vector3::Distance(c, {0, 0.5f, 0}), 60);
}

TEST_F(CinematicTest, JumpsBesideTheCarWhenItLeavesTheView) {
  Step();
  for (int mode : {0, 1}) {
    // At yaw 180 the camera looks along negative z from z = -20, with the car at the origin behind
    // its back. The turn is repeated for each mode, since the previous jump left the car in view.
    SCOPED_TRACE(mode);
    // Turned away from the car, so it cannot be seen.
    cam->transform().SetPositionAndRotation({0, 6, -20}, Quaternion::Euler(0, 180, 0));
    cinema->distanceMode = mode;
    // Pins the rolled side to 0, the one to the car's right. Without it the expected x of 3 would
    // hold only for some rolls.
    cinema->randomFirst = 0;
    Step();
    // 5 up, 3 to the car's right and, behind the car in mode 1, 3 back; the same frame's
    // follow moves it only a little.
    const Vector3 jump = Vector3{3, 0.5f + 5, -3.0f * mode};
    EXPECT_LT(Vector3::Distance(cam->transform().position(), jump), 0.4f) << cam->transform().position().x;
    EXPECT_TRUE(cinema->IfSee());
  }
}

// A rate of 0.75 is what an even pick among four sides gives when the current side may come up
// again. Over 2000 rolls the standard deviation is about 0.01, so the tolerance of 0.04 is some
// four deviations wide and a chance failure is rare.
TEST_F(CinematicTest, ReRollsChangeTheSideThreeTimesInFour) {
  int changes = 0;
  constexpr int kRolls = 2000;
  for (int i = 0; i < kRolls; ++i) {
    const int side = cinema->randomFirst;
    // The roll is called directly with no frame stepped in between, so nothing but this call can
    // change the side or the height.
    cinema->GetPositionForSlowCamera();
    changes += cinema->randomFirst != side;
    ASSERT_GE(cinema->heightTarget, 4);
    ASSERT_LE(cinema->heightTarget, 7);
  }
  EXPECT_NEAR(changes / static_cast<double>(kRolls), 0.75, 0.04);
}

TEST_F(CinematicTest, ComesAlongWhenTheWorldIsRecentred) {
  // At 20 m/s for 3 s the car is about 60 m along z when the offset is taken, so the camera is
  // following a moving car and not one at rest.
  body->velocity({0, 0, 20});
  RunFor(3);
  // This offset is turned into the car's own frame, while the one taken after the shift is left in
  // world axes. The two compare only because the car drives straight and keeps its heading along
  // z.
  const Vector3 relative = Quaternion::Inverse(car->transform().rotation()) *
                           (cam->transform().position() - car->transform().position());
  // The world moves back by 400 m under the car and the camera stays where it was.
  car->transform().position(car->transform().position() - Vector3{0, 0, 400});
  // One frame has to be enough: a camera that merely eased after the car would still be hundreds
  // of metres away here, far outside the 3 m allowed.
  Step();
  const Vector3 after = cam->transform().position() - car->transform().position();
  EXPECT_LT(Vector3::Distance(after, relative), 3) << "the same place beside the car";
}

TEST_F(CinematicTest, NitroKicksTheZoomWiderAndItEasesBack) {
  auto& drive = car->AddComponent<vehicle::Drivetrain>();
  RunFor(8);  // the zoom settles on the standing car
  // The settled zoom is measured and not assumed, because it depends on how far from the car the
  // random roll has put the camera.
  const float calm = cam->GetComponent<Camera>()->fieldOfView;
  drive.nitro = true;
  Step();
  // These two bounds together pin an eased kick: after one frame the zoom has moved by more than
  // 0.1 degrees but by less than the full 8.
  EXPECT_GT(cam->GetComponent<Camera>()->fieldOfView, calm + 0.1f) << "on its way";
  EXPECT_LT(cam->GetComponent<Camera>()->fieldOfView, calm + 8) << "eased, not a jump";
  // The zoom itself still drifts a little as the camera hovers.
  RunFor(1);
  EXPECT_NEAR(cam->GetComponent<Camera>()->fieldOfView, calm + 8, 1.0f) << "once, not added up frame by frame";
  drive.nitro = false;
  RunFor(1);
  EXPECT_NEAR(cam->GetComponent<Camera>()->fieldOfView, calm, 1.0f);
}

// Seats a camera in a car, with a Hands object that the view can hide. The car has no body or
// drivetrain; the nitro test adds the latter itself.
class DriverViewTest : public EngineFixture {
 protected:
  DriverViewTest() {
    car = &scene().CreateObject("Car");
    hands = &scene().CreateObject("Hands", &car->transform());
    CameraNguiButton::hands = *hands;
    // The eye is created inactive so that its seat position and its camera reference are set
    // before DriverCamera starts. The tests later expect x to come back to this -0.4.
    eye = &scene().CreateObject("DriverCamera", &car->transform(), false);
    eye->transform().localPosition({-0.4f, 1.1f, -0.3f});
    camera = &eye->AddComponent<Camera>();
    driver = &eye->AddComponent<DriverCamera>();
    driver->camera = *camera;
    eye->SetActive(true);
  }
  SceneObject *car, *hands, *eye;
  Camera* camera;
  DriverCamera* driver;
};

TEST_F(DriverViewTest, FacesBackInTheRearViewAndReturnsStraightAheadWithAFade) {
  Step();
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f) << "at rest";
  // A leftover look angle, set so that the reset to 0 on leaving the rear view can be seen.
  driver->h = 20;
  // The flag is static and outlives the test, so it has to be put back to false, as happens
  // further down.
  CarCameraScript::rearView = true;
  Step();
  EXPECT_FALSE(hands->activeSelf());
  const Vector3 e = eye->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 17, 1e-3f);
  EXPECT_NEAR(e.y, 180, 1e-3f);
  // The rear view has a seat of its own, centred at x = 0 and 1.2 high, instead of the driver's
  // -0.4 and 1.1.
  EXPECT_NEAR(eye->transform().localPosition().y, 1.2f, 1e-5f);
  EXPECT_NEAR(eye->transform().localPosition().x, 0, 1e-5f);
  // Stands for a fade that ended long ago. After the return the value must be below 0.02, which
  // only a restart from zero followed by one short frame can give.
  driver->currentTime = 9;
  CarCameraScript::rearView = false;
  Step();
  EXPECT_TRUE(hands->activeSelf());
  EXPECT_EQ(driver->h, 0);
  EXPECT_LT(driver->currentTime, 0.02f) << "the fade plays again (one frame of it drawn)";
  // The seat position and heading are checked one frame later than the hands and the fade.
  Step();
  EXPECT_NEAR(eye->transform().localPosition().x, -0.4f, 1e-5f);
  // DeltaAngle compares round the circle, so a yaw read back as 359.9999 still counts as straight
  // ahead.
  EXPECT_NEAR(Mathf::DeltaAngle(eye->transform().localEulerAngles().y, 0), 0, 1e-3f);
}

TEST_F(DriverViewTest, NitroKicksTheViewWiderAndItEasesBack) {
  auto& drive = car->AddComponent<vehicle::Drivetrain>();
  driver->drivetrain = drive;
  Step();
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);
  drive.nitro = true;
  Step();
  EXPECT_GT(camera->fieldOfView, 60) << "on its way";
  EXPECT_LT(camera->fieldOfView, 68) << "eased, not a jump";
  // One second is enough for the ease to arrive: the view must be within a thousandth of 60 + 8 =
  // 68 degrees, and back at 60 after the release.
  RunFor(1);
  EXPECT_NEAR(camera->fieldOfView, 68, 1e-3f);
  drive.nitro = false;
  RunFor(1);
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
}

TEST_F(DriverViewTest, TiltTurnsTheViewWithinItsLimits) {
  driver->controlMode = 1;
  driver->limitAngleY = driver->limitAngleZ = 12;
  // Equal parts of x and y make the 45 degrees, which turn the view by a quarter of the limit:
  // 0.25 × 12 = 3 degrees. The same figure is expected on both axes because both limits are 12.
  input().SetAcceleration({0.7f, -0.7f, 0});  // 45 degrees of roll
  Step();
  EXPECT_NEAR(driver->steeringRotation, 0.25f * 12, 1e-4f);
  EXPECT_NEAR(driver->steeringRotationForZ, 0.25f * 12, 1e-4f);
}

// Places a garage camera around an empty spot at (5, 0, 5). The orbit centres 0.6 above the spot,
// which is why the first LookAt aims there.
class GarageOrbitTest : public EngineFixture {
 protected:
  GarageOrbitTest() {
    InstallRenderer(engine());
    spot = &scene().CreateObject("Spot");
    spot->transform().position({5, 0, 5});
    cam = &scene().CreateObject("GarageCamera");
    cam->transform().position({5, 2, -3});
    cam->transform().LookAt({5, 0.6f, 5});
    camera = &cam->AddComponent<Camera>();
    camera->fieldOfView = 45;
    orbit = &cam->AddComponent<MouseOrbit>();
    orbit->target = *spot;
    orbit->distance = 4;
  }
  // A drag of the mouse across the view by `delta` px per frame.
  void Drag(Vector2 delta, int frames) {
    Vector2 at{640, 360};
    // The press gets a frame to itself before the first move, so each later frame sees a held
    // pointer that moved by exactly delta. Positions are not kept inside the screen: 20 frames of
    // -40 px take y from 360 to -440.
    input().QueuePointerDown(kMousePointerId, at);
    Step();
    for (int i = 0; i < frames; ++i) {
      at = at + delta;
      input().QueuePointerMove(kMousePointerId, at);
      Step();
    }
    input().QueuePointerUp(kMousePointerId, at);
    Step();
  }
  float Radius() const {
    // Measured from the orbit's centre, 0.6 above the spot, and not from the spot itself.
    const Vector3 d = cam->transform().position() - Vector3{0, 0.6f, 0} - spot->transform().position();
    return d.magnitude();
  }
  SceneObject *spot, *cam;
  Camera* camera;
  MouseOrbit* orbit;
};

TEST_F(GarageOrbitTest, ShowcaseTurnsInRealTimeAndTheDragTurnsByHand) {
  orbit->xSpeed = 5;
  Step();
  const float x0 = orbit->x;
  engine().time().timeScale = 0;  // a paused game: the showcase still turns
  // RunFor counts real seconds, so it passes two of them even at time scale 0. The 20 degrees
  // expected are 10 a second.
  RunFor(2);
  EXPECT_NEAR(orbit->x - x0, 20, 0.5f);
  engine().time().timeScale = 1;
  EXPECT_NEAR(Radius(), orbit->distance, 1e-3f) << "no car: the radius is the distance alone";
  Drag({0, 0}, 1);
  const float y0 = orbit->y;
  // 800 px one way and then 1600 px back are long enough to run into both limits, and the exact
  // comparisons show that the angle is clamped there.
  Drag({0, -40}, 20);  // down the screen: the camera rises
  EXPECT_EQ(orbit->y, orbit->yMaxLimit);
  Drag({0, 40}, 40);
  EXPECT_EQ(orbit->y, orbit->yMinLimit);
  EXPECT_NE(orbit->y, y0);
}

TEST_F(GarageOrbitTest, AHeldGarageButtonBlocksTheDrag) {
  orbit->xSpeed = 5;
  Step();
  buttondragblock::nodrag = true;
  const float y0 = orbit->y;
  Drag({0, 40}, 20);
  EXPECT_EQ(orbit->y, y0);
  buttondragblock::nodrag = false;
  // The same drag with the block lifted shows that the first one was stopped by the flag and not
  // simply too short. The flag is shared by the whole program, so it must be cleared in any case.
  Drag({0, 40}, 20);
  EXPECT_NE(orbit->y, y0);
}

TEST_F(GarageOrbitTest, CloseUpsHoldFixedAnglesAndTheDriverAtElevenMetres) {
  orbit->ShowCharacter(true);
  // A distance far from 11 shows that the character close-up ignores the orbit's own setting.
  orbit->distance = 30;
  Step();
  EXPECT_EQ(orbit->currentDistance, 11);
  EXPECT_NEAR(camera->fieldOfView, 45 * 0.35f, 1e-4f);
  // Pitch 20, yaw 150 and 11 m out, raised by the usual 0.6 plus another 0.5 for this close-up.
  const Vector3 expected = spot->transform().position() + Quaternion::Euler(20, 150, 0) * Vector3{0, 0, -11} +
                           Vector3::up() * (0.5f + 0.6f);
  EXPECT_LT(Vector3::Distance(cam->transform().position(), expected), 1e-3f);
  // The character close-up is switched off first, so that the side view alone sets the angle. The
  // zoom is again taken from the base of 45: 45 × 0.8 = 36, not a share of the previous 15.75.
  orbit->ShowCharacter(false);
  orbit->ShowSide(true);
  Step();
  EXPECT_NEAR(camera->fieldOfView, 45 * 0.8f, 1e-4f);
  EXPECT_NEAR(cam->transform().eulerAngles().y, 120, 1e-3f);
}

TEST_F(GarageOrbitTest, FitterMovesTheViewportByScreenShapeAndRefitsOnRequest) {
  auto& fit = scene().CreateObject("Fitter").AddComponent<CameraPosition>();
  fit.uICamera = scene().CreateObject("UiCamera").AddComponent<Camera>();
  fit.GarageCamera = *camera;
  fit.ViewportRectY = 0.1f;
  fit.ViewportRectHeight = 0.8f;
  SceneObject& refitObject = scene().CreateObject("Refit");
  auto& refit = refitObject.AddComponent<NeedUpdateCamera>();
  refit.cameraPosition = fit;
  struct Case {
    int w, h;
    std::optional<float> left;  // empty: the scene's viewport is kept
  };
  // The widths over heights are about 2.17, 1.54, 1.4 and 1.25, one for each band of screen shape.
  // The narrowest has no placement of its own.
  for (const Case& c :
       {Case{2340, 1080, 0.05f}, Case{1600, 1040, 0.025f}, Case{1400, 1000, -0.01f}, Case{1250, 1000, {}}}) {
    SCOPED_TRACE(c.w);
    // Starts each case from a viewport that matches none of the fitted ones, so both a refit and
    // its absence can be seen.
    camera->rect = Rect(0.3f, 0.3f, 1, 0.5f);
    // The new screen size alone brings on the refit; nobody sets needupdate in this loop.
    input().SetScreen(c.w, c.h, 0);
    Step();
    if (!c.left) {
      EXPECT_EQ(camera->rect.x, 0.3f);
      EXPECT_EQ(camera->rect.height, 0.5f);
    } else {
      EXPECT_EQ(camera->rect.x, *c.left);
      EXPECT_EQ(camera->rect.y, 0.1f);
      EXPECT_EQ(camera->rect.height, 0.8f);
      EXPECT_EQ(camera->rect.width, 1);
    }
    EXPECT_FALSE(fit.needupdate);
  }
  input().SetScreen(2340, 1080, 0);
  // Lets the refit for the new size happen now. Otherwise the next step would refit because of the
  // size and overwrite the rectangle that is meant to stay.
  Step();
  camera->rect = Rect(0.5f, 0, 1, 1);
  Step();
  EXPECT_EQ(camera->rect.x, 0.5f) << "no refit without a request";
  orbit->ShowSide(true);
  refit.OnClick();
  Step();
  EXPECT_EQ(camera->rect.x, 0.05f);
  EXPECT_FALSE(orbit->showSide) << "a refit leaves the paint close-up";
}

// Runs on a bare engine without the fixture, so the frame length is given with each step.
TEST(FreeCamerasTest, BuggyCamCyclesItsViewpointsAndReturnsToFollowing) {
  Engine e(SettingsStore::InMemory());
  SceneObject& target = e.scene().CreateObject("Target");
  SceneObject& o = e.scene().CreateObject("Buggy");
  auto& buggy = o.AddComponent<BuggyCam>();
  buggy.target = target;
  for (int i = 0; i < 3; ++i) {
    SceneObject& v = e.scene().CreateObject("View" + std::to_string(i));
    // The viewpoints stand at x = 10, 20 and 30, so the camera's x tells which one it has taken.
    v.transform().position({10.0f * (i + 1), 3, 0});
    buggy.cameraSwitchView.emplace_back(v);
  }
  e.Step(1.0f / 60);
  // Three viewpoints and the follow view make a cycle of four: Switch goes 1, 2, 3 and then back
  // to 0. Each release gets its own frame, so the next press counts as a new one.
  for (int press = 1; press <= 4; ++press) {
    e.input().QueueKey(KeyCode::C, true);
    e.Step(1.0f / 60);
    e.input().QueueKey(KeyCode::C, false);
    e.Step(1.0f / 60);
    EXPECT_EQ(buggy.Switch, press % 4);
    if (press < 4) {
      EXPECT_EQ(o.transform().position().x, 10.0f * press);
    }
  }
  EXPECT_NEAR(o.transform().position().z, -buggy.distance, 0.5f) << "following from behind again";
}

}  // namespace
}  // namespace tv::test
