// The views in the whole game scene, headless: the stored view is applied as the run
// starts, the chase camera follows the player's car at that car's own distance, the
// car's inside and outside parts swap with the view, the button cycles the views, and
// a race starts with the chase camera behind the car on its line.
#include "cameras/CameraDependent.h"
#include "cameras/CameraNguiButton.h"
#include "cameras/CarBackCameraCorrector.h"
#include "cameras/CarCameraScript.h"
#include "cameras/CinematicCamera.h"
#include "environment/RealSky.h"
#include "flow/MenuFlow.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderers.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/base/math/Mathf.h"
#include "platform/ui/UiSystem.h"
#include "run/RunLinks.h"
#include "scene/game/GameScene.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class CameraSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    InstallPhysics(engine());
    render = &InstallRenderer(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
  }
  void StartRun(int storedView) {
    prefs().SetInt("camera", storedView);
    prefs().SetInt("FirstStreetRacing", 3);  // past the first runs' tip, which holds the run
    engine().LoadSceneNow();
    Step();
    auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
    links.modes->SelectTrafficMode();
    links.PressStart();
    Step(3);
  }
  // The race-track mode: the run waits for its generated road, then places the car on its line.
  void StartRaceRun(int storedView) {
    prefs().SetInt("camera", storedView);
    engine().LoadSceneNow();
    Step();
    for (Button* b : scene().FindObjectsOfType<Button>(true))
      if (b->gameObject().name() == "RaceTrackMode") b->onClick.Invoke();  // also sets the track's task
    scene().FindObjectOfType<scene::GameSceneLinks>()->PressStart();
    for (int i = 0; i < 600 && !(LevelGenerator::instance && LevelGenerator::instance->ready); ++i) Step();
    ASSERT_TRUE(LevelGenerator::instance && LevelGenerator::instance->ready);
  }
  CameraNguiButton* Named(const char* name) {
    for (CameraNguiButton* b : scene().FindObjectsOfType<CameraNguiButton>(true))
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  RenderWorld* render = nullptr;
};

TEST_F(CameraSceneTest, StoredChaseViewFollowsTheCarAtItsOwnDistance) {
  StartRun(1);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  CarCameraScript* chase = scene().FindObjectOfType<CarCameraScript>();
  ASSERT_NE(chase, nullptr) << "the chase camera is on";
  EXPECT_EQ(chase->carGO.get(), car.get());
  EXPECT_FALSE(carselector::obj->gameCarCamera->activeSelf()) << "the driver's view is off";
  const auto* corrector = car->GetComponentInChildren<CarBackCameraCorrector>();
  ASSERT_NE(corrector, nullptr) << "the run start switched the car's override on";
  EXPECT_EQ(chase->distance, corrector->distance);
  EXPECT_EQ(render->quality().shadowDistance, 60);
  RunFor(2);
  const Vector3 gap = car->transform().position() - chase->transform().position();
  EXPECT_NEAR(Vector2(gap.x, gap.z).magnitude(), corrector->distance, 1.0f) << "behind the car";
  EXPECT_GT(Vector3::Dot(chase->transform().forward(), gap.normalized()), 0.95f) << "looking at it";
}

TEST_F(CameraSceneTest, TheDriversViewShowsTheCabinAndTheButtonCyclesOn) {
  StartRun(0);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  CameraDependent* views = car->GetComponent<CameraDependent>();
  ASSERT_NE(views, nullptr);
  ASSERT_FALSE(views->gameObjectsForInteriorCamera.empty());
  ASSERT_FALSE(views->gameObjectsForExternalCamera.empty());
  EXPECT_TRUE(carselector::obj->gameCarCamera->activeSelf());
  EXPECT_TRUE(views->gameObjectsForInteriorCamera[0]->activeSelf()) << "the cabin frame";
  EXPECT_FALSE(views->gameObjectsForExternalCamera[0]->activeSelf()) << "no body shell round the eyes";

  CameraNguiButton* button = Named("ViewButton");
  ASSERT_NE(button, nullptr);
  button->Click();
  Step();
  EXPECT_TRUE(views->gameObjectsForExternalCamera[0]->activeSelf());
  EXPECT_FALSE(views->gameObjectsForInteriorCamera[0]->activeSelf());
  button->Click();
  Step(2);
  EXPECT_TRUE(scene().FindObjectOfType<CinematicCamera>()) << "the cinematic view is on";
  EXPECT_FALSE(Named("RearViewButton")->gameObject().activeSelf());
  EXPECT_EQ(prefs().GetInt("camera"), 2);
  input().QueueKey(KeyCode::V, true);  // the key (and the pad's Y) cycles on as the button does
  Step();
  input().QueueKey(KeyCode::V, false);
  Step();
  EXPECT_EQ(prefs().GetInt("camera"), 0);
}

// The sky dome is drawn behind whichever view is on, by one sky camera that rests in the menu.
TEST_F(CameraSceneTest, TheSkyDomeIsBehindEveryViewAndRestsInTheMenu) {
  prefs().SetInt("camera", 0);
  engine().LoadSceneNow();
  Step(2);
  RealSky* sky = scene().FindObjectOfType<RealSky>(true);
  ASSERT_NE(sky, nullptr) << "the worlds have a dome";
  EXPECT_TRUE(!sky->skyCamera || !sky->skyCamera->activeSelf()) << "no sky pass behind the menu";
  EXPECT_FALSE(sky->GetComponent<MeshRenderer>()->enabled()) << "nor a dome in the menu's cameras";
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  CameraNguiButton* button = Named("ViewButton");
  ASSERT_NE(button, nullptr);
  std::vector<const Camera*> views;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("view " + std::to_string(prefs().GetInt("camera")));
    ASSERT_TRUE(sky->mainCamera);
    Camera& view = *sky->mainCamera;
    EXPECT_TRUE(view.gameObject().activeInHierarchy());
    ASSERT_TRUE(sky->skyCamera);
    EXPECT_TRUE(sky->skyCamera->activeInHierarchy());
    EXPECT_EQ(view.clearFlags, CameraClearFlags::Depth);
    EXPECT_FALSE(view.DrawsLayer(Layers::SkyDome));
    EXPECT_TRUE(view.DrawsLayer(Layers::PlayerCar)) << "the car stays in the picture";
    views.push_back(&view);
    button->Click();
    Step(2);
  }
  EXPECT_NE(views[0], views[1]);
  EXPECT_NE(views[1], views[2]);
  EXPECT_EQ(views[0], carselector::obj->gameCarCamera->GetComponent<Camera>()) << "the driver's view";
}

// From the seat the cabin is drawn by its own camera over the world: it must keep the
// eye camera's field of view as that widens with speed, or the cabin would swim
// against the road.
TEST_F(CameraSceneTest, TheCockpitIsDrawnOverTheWorldAtTheEyesFieldOfView) {
  StartRun(0);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  Camera* eye = carselector::obj->gameCarCamera->GetComponent<Camera>();
  Transform* cockpitObject = carselector::obj->gameCarCamera->transform().Find("CockpitCamera");
  ASSERT_TRUE(eye && cockpitObject);
  Camera* cockpit = cockpitObject->gameObject().GetComponent<Camera>();
  ASSERT_NE(cockpit, nullptr);
  EXPECT_TRUE(cockpit->isActiveAndEnabled());
  EXPECT_GT(cockpit->depth, eye->depth) << "drawn after the world";
  EXPECT_EQ(cockpit->clearFlags, CameraClearFlags::Depth);
  for (const char* part : {"Dashboard", "CabinFrame", "SteeringColumn/SteeringWheel", "Hands"}) {
    SCOPED_TRACE(part);
    Transform* t = car->transform().Find(part);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(cockpit->DrawsLayer(t->gameObject().layer()));
    EXPECT_FALSE(eye->DrawsLayer(t->gameObject().layer())) << "the world's camera leaves it to the cockpit's";
  }
  EXPECT_TRUE(eye->DrawsLayer(Layers::Default));

  // At speed the eye widens its view; the cockpit follows it in the same frame.
  const float atRest = eye->fieldOfView;
  auto* body = car->GetComponent<RigidBody>();
  for (int i = 0; i < 30; ++i) {
    body->velocity(car->transform().forward() * 40);
    Step();
    ASSERT_EQ(cockpit->fieldOfView, eye->fieldOfView) << "frame " << i;
  }
  EXPECT_GT(eye->fieldOfView, atRest + 1);
}

TEST_F(CameraSceneTest, WithTheHandsHiddenTheDriversViewKeepsATurningSteeringWheel) {
  prefs().SetInt("hands", 1);
  StartRun(0);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  EXPECT_FALSE(carselector::obj->hands->activeSelf()) << "the hands are hidden";
  Transform* wheel = car->transform().Find("SteeringColumn/SteeringWheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->gameObject().activeInHierarchy());
  auto* steering = car->GetComponent<vehicle::CarController>();
  steering->enabled(false);  // hold the steering where it is set
  steering->steerInput = 0.5f;
  Step(2);
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, wheel->localEulerAngles().y)), 30) << "the wheel turns";
}

TEST_F(CameraSceneTest, StoredChaseViewStartsTheRaceBehindTheCarOnItsLine) {
  StartRaceRun(1);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  CarCameraScript* chase = scene().FindObjectOfType<CarCameraScript>();
  ASSERT_NE(chase, nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const Vector3 gap = car->transform().position() - chase->transform().position();
    const Vector3 ahead = car->transform().forward();
    ASSERT_GT(Vector2::Dot(Vector2(gap.x, gap.z).normalized(), Vector2(ahead.x, ahead.z).normalized()), 0.9f)
        << "behind the car, frame " << frame;
  }
}

}  // namespace
}  // namespace tv
