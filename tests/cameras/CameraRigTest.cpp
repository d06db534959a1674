// The view buttons, the drag area, the chase camera and the helpers that follow the
// view, on a small scene: a car body and its driver's camera in the player's car slot.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/CameraDependent.h"
#include "cameras/CameraFovFromParent.h"
#include "cameras/CameraNguiButton.h"
#include "cameras/CarBackCameraCorrector.h"
#include "cameras/CarCameraScript.h"
#include "cameras/RotateCamera.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderers.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/PlayerCarSlot.h"
#include "run/RunLinks.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

// Checks how the player's view is chosen, moved and followed, on a hand-built scene with a car,
// its driver's camera, a chase camera and a cinematic object. The view button switches these
// objects on and off and stores the choice; the chase camera places itself from the car, the drag
// and the rear view. They talk partly through static fields such as interiorCamera, rearView and
// existTouch, which tests also set directly. A test usually clicks, drags or moves the car, calls
// Step so the components run a frame, then reads objects and fields.
class CameraRigTest : public EngineFixture {
 protected:
  CameraRigTest() {
    InstallPhysics(engine());
    render = &InstallRenderer(engine());
    // There is no ground in this scene; with gravity on, the car would fall from its place while
    // frames run.
    physicsWorld().gravity({0, 0, 0});
    car = &scene().CreateObject("Car");
    car->transform().position({0, 0.5f, 0});
    car->AddComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.4f});
    body = &car->AddComponent<RigidBody>();
    driverCam = &scene().CreateObject("DriverCamera", &car->transform(), false);
    driverCam->AddComponent<Camera>();
    hands = &scene().CreateObject("Hands", &car->transform());
    figure = &scene().CreateObject("Figure", &car->transform());
    // Like the driver's and the cinematic one, this object starts switched off, so a view found on
    // in a button test was put on by the button.
    back = &scene().CreateObject("BackCamera", nullptr, false);
    back->AddComponent<Camera>();
    chase = &back->AddComponent<CarCameraScript>();
    chase->carGO = *car;
    cinema = &scene().CreateObject("Cinematic", nullptr, false);
    rearButtonObject = &scene().CreateObject("RearButton");
    rearButton = &Wire(rearButtonObject->AddComponent<CameraNguiButton>());
    // One class serves both buttons. With this flag a click toggles the rear view; without it a
    // click moves on to the next view.
    rearButton->rearCameraButton = true;
    // What the garage leaves for the run when it creates the car.
    PlayerCarSlot::Fill(*car, *driverCam, *hands, *figure, {});
  }
  Physics& physicsWorld() { return Physics::Of(engine()); }
  CameraNguiButton& Wire(CameraNguiButton& b) {
    b.backCamera = *back;
    b.cinematicCamera = *cinema;
    b.rearCameraButtonGO = *rearButtonObject;
    return b;
  }
  CameraNguiButton& ViewButton() {
    // Wired before it is switched on, as the scene builds it.
    SceneObject& o = scene().CreateObject("ViewButton", nullptr, false);
    CameraNguiButton& b = Wire(o.AddComponent<CameraNguiButton>());
    o.SetActive(true);
    return b;
  }
  // Which views' objects are on: driver's, chase, cinematic, rear button, hands, figure.
  std::string Shown() const {
    std::string s;
    // The order of this list is the order of the digits. "100110" means the driver's camera, the
    // rear button and the hands are on, and the chase camera, cinematic object and figure are off.
    // activeSelf reads each object's own switch, so a car that is off does not turn its children's
    // digits to 0.
    for (const SceneObject* o : {driverCam, back, cinema, rearButtonObject, hands, figure})
      s += o->activeSelf() ? '1' : '0';
    return s;
  }
  // Runs the chase camera's frame with a car yawed by `yaw` degrees, placed by hand.
  void PlaceCar(Vector3 at, float yaw) {
    car->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    // The transform was changed from outside the simulation, so the new pose is handed to the
    // physics world before the next frame uses it.
    physicsWorld().SyncTransforms();
  }

  RenderWorld* render = nullptr;
  SceneObject *car, *driverCam, *hands, *figure, *back, *cinema, *rearButtonObject;
  RigidBody* body;
  CarCameraScript* chase;
  CameraNguiButton* rearButton;
};

TEST_F(CameraRigTest, FirstLaunchStartsInTheDriversViewAndClicksCycleThroughTheViews) {
  // A missing key is what makes this a first launch; a stored 0 would show the same view but test
  // something else.
  ASSERT_FALSE(prefs().HasKey("camera"));
  CameraNguiButton& view = ViewButton();
  Step();
  struct Row {
    int stored;
    const char* shown;  // driver, chase, cinematic, rear button, hands, figure
    float shadows;
    bool interior;
  };
  // The first row is the state before any click. Three clicks then go to 1, 2 and back to 0, so
  // the last row also checks the wrap.
  const Row cycle[] = {{0, "100110", 40, true},
                       {1, "010101", 60, false},
                       {2, "001001", 70, false},
                       {0, "100110", 40, true}};
  for (size_t i = 0; i < std::size(cycle); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) view.Click();
    Step();
    // The default of -1 tells a missing key from a stored 0, the driver's view.
    EXPECT_EQ(prefs().GetInt("camera", -1), i == 0 ? -1 : cycle[i].stored) << "stored only by a click";
    EXPECT_EQ(Shown(), cycle[i].shown);
    EXPECT_EQ(render->quality().shadowDistance, cycle[i].shadows);
    EXPECT_EQ(CameraNguiButton::interiorCamera, cycle[i].interior);
  }
  // A stored value outside the cycle reads as the nearest view, the cinematic one, so
  // a click goes on to the driver's.
  prefs().SetInt("camera", 7);
  view.SetCamera();
  EXPECT_EQ(prefs().GetInt("camera"), 0);
  EXPECT_EQ(Shown(), "100110");
}

TEST_F(CameraRigTest, TheViewWaitsForTheCarAndHiddenFigureStaysHidden) {
  prefs().SetInt("camera", 1);
  prefs().SetInt("hands", 1);
  car->SetActive(false);
  CameraNguiButton& view = ViewButton();
  // Several frames pass without a car, so the button has to keep waiting and not merely start one
  // frame late.
  Step(3);
  EXPECT_FALSE(view.onEnableInited) << "no car yet";
  EXPECT_FALSE(back->activeSelf());
  car->SetActive(true);
  Step();
  EXPECT_TRUE(view.onEnableInited);
  EXPECT_EQ(Shown(), "010100") << "chase view, neither hands nor figure with \"hands\" 1";
}

TEST_F(CameraRigTest, CommandLineViewLeavesTheStoredChoiceAlone) {
  prefs().SetInt("camera", 0);
  CameraNguiButton::viewOverride = 2;
  CameraNguiButton& view = ViewButton();
  Step();
  EXPECT_EQ(Shown(), "001001");
  EXPECT_EQ(prefs().GetInt("camera"), 0);
  view.Click();  // the cycle goes on from the view shown
  EXPECT_EQ(prefs().GetInt("camera"), 0);
  // The shown view 2 wraps to 0. Had the click started from the stored 0, the chase view,
  // "010101", would be on instead. The stored value cannot tell the two apart here, so the shown
  // objects do.
  EXPECT_EQ(Shown(), "100110");
  // The click uses the override up; -1 stands for no override.
  EXPECT_EQ(CameraNguiButton::viewOverride, -1);
}

TEST_F(CameraRigTest, RearViewTogglesSnapsBackAndIsClearedByTheViewButton) {
  prefs().SetInt("camera", 1);
  CameraNguiButton& view = ViewButton();
  Step();
  // Stands for a swing left over from a drag, which the return from the rear view has to set to
  // zero.
  chase->defaultAngle = 25;
  rearButton->Click();
  EXPECT_TRUE(CarCameraScript::rearView);
  rearButton->Click();
  EXPECT_FALSE(CarCameraScript::rearView);
  // Only a request at this point: it stays set until the chase camera's next frame takes it, which
  // is why a Step follows before it is checked again.
  EXPECT_TRUE(CarCameraScript::cameraToInitialPosition);
  EXPECT_EQ(chase->defaultAngle, 0);
  Step();
  EXPECT_FALSE(CarCameraScript::cameraToInitialPosition) << "taken by the chase camera";

  rearButton->Click();
  view.Click();  // to the cinematic view: the rear view ends with it
  EXPECT_FALSE(CarCameraScript::rearView);
  EXPECT_FALSE(rearButtonObject->activeSelf()) << "no rear view in the cinematic view";
  // The button's object is off in this view, but Click is called directly and still toggles the
  // rear view, which sets up the next check.
  rearButton->Click();
  view.OnClick();  // the cycle alone keeps it
  EXPECT_TRUE(CarCameraScript::rearView);
}

TEST_F(CameraRigTest, DragHandsOverToTheEarliestFingerLeft) {
  RotateCamera& area = scene().CreateObject("DragArea").AddComponent<RotateCamera>();
  auto press = [&](int id, bool down) {
    PointerEvent e;
    e.pointerId = id;
    down ? area.OnPointerDown(e) : area.OnPointerUp(e);
  };
  // Inside this test the name hides the fixture's Step(). No frame is needed, since the pointer
  // handlers update the static fields at once.
  struct Step {
    int id;
    bool down;
    bool exist;
    int driving;
  };
  // After three presses the fingers held are 4, 7, 9 and the newest drives. Lifting 9 leaves 4 and
  // 7, and 4, pressed first, takes over; lifting 4 leaves 7.
  const Step steps[] = {{4, true, true, 4}, {7, true, true, 7}, {9, true, true, 9},
                        {9, false, true, 4},  // the newest lifts: the first pressed drives
                        {4, false, true, 7}, {7, false, false, 7}};
  for (const Step& s : steps) {
    press(s.id, s.down);
    EXPECT_EQ(RotateCamera::existTouch, s.exist) << s.id;
    // With no finger left, idTouch has no meaning, so the last row's 7 is not compared.
    if (s.exist) {
      EXPECT_EQ(RotateCamera::idTouch, s.driving) << s.id;
    }
  }
  EXPECT_TRUE(RotateCamera::touchesOnButton.empty());
}

class ChaseCameraTest : public CameraRigTest {
 protected:
  void SetUp() override {
    // The chase camera is switched on by hand, with no view button in the scene to switch it off
    // again, and runs one frame before the test starts.
    back->SetActive(true);
    Step();
  }
  // A finger held on the drag area moving by `delta` px every frame.
  void Drag(Vector2 delta, int frames) {
    Vector2 at{600, 400};
    input().QueuePointerDown(3, at);
    // No drag area exists in these tests, so its two static fields are set here. The id must be
    // the 3 of the queued pointer, or the camera would look for another finger.
    RotateCamera::existTouch = true;
    RotateCamera::idTouch = 3;
    // The press gets a frame of its own, so the first move is measured from a finger already down.
    Step();
    for (int i = 0; i < frames; ++i) {
      at = at + delta;
      input().QueuePointerMove(3, at);
      Step();
    }
    input().QueuePointerUp(3, at);
    RotateCamera::existTouch = false;
    // One more frame without a finger lets the camera react to the release before the caller looks
    // at it.
    Step();
  }
};

TEST_F(ChaseCameraTest, SnapsStraightBehindTheCarAtItsWantedHeight) {
  for (float yaw : {0.0f, 90.0f, 215.0f}) {
    SCOPED_TRACE(yaw);
    PlaceCar({10, 2, -5}, yaw);
    // Set after the car is placed and before the frame, because a single frame uses the request
    // up.
    CarCameraScript::cameraToInitialPosition = true;
    Step();
    // With yaw 0 and the distance of 6.4, the camera belongs at x 10 and z -5 - 6.4 = -11.4. Its
    // height is the car's 2 plus 1.4, so 3.4.
    const Vector3 behind = Vector3{10, 2, -5} - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * chase->distance;
    const Vector3 cam = back->transform().position();
    EXPECT_NEAR(cam.x, behind.x, 1e-3f);
    EXPECT_NEAR(cam.z, behind.z, 1e-3f);
    EXPECT_NEAR(cam.y, 2 + chase->height, 1e-4f) << "no height smoothing on the snap";
    EXPECT_EQ(chase->defaultAngle, 0);
  }
}

TEST_F(ChaseCameraTest, VerticalDragStaysBetweenHalfAMetreAndTheStartHeight) {
  const float top = chase->initialHeight;
  Drag({0, -40}, 30);  // down the screen: up
  EXPECT_FLOAT_EQ(chase->height, top);
  // 200 frames of 60 px make 12000 px, far more than the range needs, so the height must stop at
  // its lower limit and not run on.
  Drag({0, 60}, 200);  // up the screen: down
  EXPECT_FLOAT_EQ(chase->height, 0.5f);
  // Only 20 px in all: enough to leave the lower limit, too little to reach the upper one. It also
  // shows that the height has not stuck at its limit.
  Drag({0, -5}, 4);
  EXPECT_GT(chase->height, 0.5f);
  EXPECT_LT(chase->height, top);
}

TEST_F(ChaseCameraTest, HorizontalDragSwingsRoundTheCarButNotInTheRearView) {
  Drag({30, 0}, 10);
  EXPECT_GT(chase->defaultAngle, 0);
  EXPECT_EQ(chase->rotationDampingCurrent, chase->rotationDamping);  // after the finger lifted
  const float swung = chase->defaultAngle;
  CarCameraScript::rearView = true;
  Drag({30, 0}, 10);
  EXPECT_EQ(chase->defaultAngle, swung) << "touches are ignored in the rear view";
  EXPECT_EQ(chase->rotationDampingCurrent, chase->rotationDamping + 10);
  // The camera turns with damping, so it gets four seconds to come round to the front.
  RunFor(4);
  // DeltaAngle gives a signed difference, and fabs makes both sides of the half turn count: 179
  // and 181 degrees both lie 1 from 180.
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(back->transform().eulerAngles().y, 0)), 180, 2) << "facing the car's front";
}

TEST_F(ChaseCameraTest, NitroKicksTheViewWiderAndItEasesBack) {
  Camera& cam = *back->GetComponent<Camera>();
  auto& drive = car->AddComponent<vehicle::Drivetrain>();
  Step();
  // Read after a frame with the drivetrain in place, so the kick is measured against the view the
  // camera really had and not a fixed number.
  const float calm = cam.fieldOfView;
  drive.nitro = true;
  Step();
  // The two strict limits together rule out both no reaction and a jump to the full 8 degrees in
  // one frame.
  EXPECT_GT(cam.fieldOfView, calm) << "on its way";
  EXPECT_LT(cam.fieldOfView, calm + 8) << "eased, not a jump";
  RunFor(1);
  EXPECT_NEAR(cam.fieldOfView, calm + 8, 0.05f);
  drive.nitro = false;
  RunFor(1);
  EXPECT_NEAR(cam.fieldOfView, calm, 0.05f);
}

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeedUpToItsMaximum) {
  Camera& cam = *back->GetComponent<Camera>();
  struct Case {
    float speed, fov;
  };
  // The view starts at 60 and gains half a degree per unit of speed: 10 gives 65 and 30 gives 75.
  // At 45 the sum would be 82.5, so the limit of 75 holds.
  for (const Case c : {Case{0, 60}, Case{10, 65}, Case{30, 75}, Case{45, 75}}) {
    body->velocity({0, 0, c.speed});
    Step();
    EXPECT_NEAR(cam.fieldOfView, c.fov, 0.05f) << c.speed;
    // The car moved during the frame, so it is stopped and put back to give the next speed the
    // same start.
    body->velocity({});
    PlaceCar({0, 0.5f, 0}, 0);
  }
}

TEST_F(ChaseCameraTest, RollsWithTheDeviceOnlyWithTiltSteering) {
  input().SetAcceleration({0.8f, -0.6f, 0});
  RunFor(2);
  EXPECT_EQ(chase->defaultZ, 0) << "touch steering (\"controls\" 0)";
  EXPECT_NEAR(back->transform().eulerAngles().z, 0, 1e-3f);
  chase->controlMode = 1;
  RunFor(2);
  // The roll follows the sideways part of the acceleration: -0.8 * 35 = -28 degrees. It is eased,
  // hence the two seconds and the tolerance of 0.5.
  EXPECT_NEAR(chase->defaultZ, -0.8f * 35, 0.5f);
}

TEST_F(ChaseCameraTest, CarOverrideAppliesForTheRunsCarAndIsPutBack) {
  SceneObject& holder = scene().CreateObject("Run", nullptr, false);
  PlayerRun& run = holder.AddComponent<PlayerRun>();
  // The corrector acts only for the car the current run names, so this link must be in place
  // before the corrector is switched on.
  run.selectedCar = *car;
  PlayerRun::current = run;
  // Created switched off so that its height and distance are set before it is enabled; the checks
  // after SetActive run without a frame, so it applies them at once.
  SceneObject& child = scene().CreateObject("CameraCorrector", &car->transform(), false);
  auto& corrector = child.AddComponent<CarBackCameraCorrector>();
  corrector.height = 2.1f;
  corrector.distance = 7.5f;
  child.SetActive(true);
  EXPECT_EQ(chase->distance, 7.5f);
  EXPECT_EQ(chase->height, 2.1f);
  back->SetActive(false);
  back->SetActive(true);  // a view change does not lose the car's height
  EXPECT_EQ(chase->height, 2.1f);
  // Disabling the component has to bring back the camera's own 6.4 and 1.4, not leave the
  // override's 7.5 and 2.1.
  corrector.enabled(false);
  EXPECT_EQ(chase->distance, 6.4f);
  EXPECT_EQ(chase->height, 1.4f);
  // A car that is not the run's leaves the camera alone.
  run.selectedCar = {};
  corrector.enabled(true);
  Step();
  EXPECT_EQ(chase->distance, 6.4f);
}

TEST_F(CameraRigTest, CarPartsSwapBetweenInsideAndOutsideOnceTheRunHasStarted) {
  SceneObject& frame = scene().CreateObject("CabinFrame", &car->transform());
  SceneObject& shell = scene().CreateObject("Shell", &car->transform());
  MeshRenderer& glass = scene().CreateObject("Glass", &car->transform()).AddComponent<MeshRenderer>();
  CameraDependent& views = CameraDependent::For(*car);
  EXPECT_EQ(&CameraDependent::For(*car), &views) << "one set per car";
  views.AddInterior(frame);
  views.AddExterior(shell);
  // An outside part can be a whole object or a single renderer. The object is switched by its
  // active state, the renderer by enabled, so the checks below read each in its own way.
  views.AddExterior(glass);
  // Asks for the driver's view before there is a run, to show that the start of the run decides as
  // well as the chosen view.
  CameraNguiButton::interiorCamera = true;
  Step();
  EXPECT_FALSE(frame.activeSelf()) << "before the run starts the car is seen from outside";
  EXPECT_TRUE(shell.activeSelf());
  SceneObject& starterObject = scene().CreateObject("Starter", nullptr, false);
  RunStarter& starter = starterObject.AddComponent<RunStarter>();
  RunStarter::current = starter;
  starter.gameStarted = true;
  Step();
  EXPECT_TRUE(frame.activeSelf()) << "the driver's view from the start";
  EXPECT_FALSE(shell.activeSelf());
  EXPECT_FALSE(glass.enabled());
  CameraNguiButton::interiorCamera = false;
  Step();
  EXPECT_FALSE(frame.activeSelf());
  EXPECT_TRUE(shell.activeSelf());
  EXPECT_TRUE(glass.enabled());
}

TEST_F(CameraRigTest, AChildCameraKeepsItsParentsFieldOfView) {
  back->SetActive(true);
  SceneObject& overlay = scene().CreateObject("Overlay", &back->transform());
  Camera& own = overlay.AddComponent<Camera>();
  overlay.AddComponent<CameraFovFromParent>();
  // By the rate of half a degree per unit, speed 20 should widen the parent's view to about 70.
  body->velocity({0, 0, 20});
  Step();
  // Exact equality after a single frame means the copy is made after the chase camera has set its
  // view in that frame; a copy made earlier would still hold the old value.
  EXPECT_EQ(own.fieldOfView, back->GetComponent<Camera>()->fieldOfView);
  // Without this, two cameras that both stayed at 60 would pass as equal.
  EXPECT_GT(own.fieldOfView, 60);
}

}  // namespace
}  // namespace tv::test
