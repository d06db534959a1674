// The starter car on a long road, seen from behind by the real renderer: cruising on
// a dry road it leaves nothing in the air, in the wet its rear wheels throw spray,
// and braking hard on the dry road its tyres smoke.
#include <cstdlib>
#include <string>

#include "car/MobileCarController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/cars/PlayerCarTemplate.h"
#include "support/DrawingWindow.h"

namespace tv::test {
namespace {

class TyreEffectsRender : public DrawingFixture {
 protected:
  static constexpr int kW = 480, kH = 360;
  void SetUp() override {
    OpenWindow(kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    time().fixedDeltaTime = 0.02f;
    SceneObject& sun = scene().CreateObject("Sun");
    sun.transform().eulerAngles({50, -30, 0});
    Light& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    world_->settings().sun = Ref<Light>(&light);
    world_->settings().fog = false;
    world_->settings().ambientSkyColor = Color::white();  // the clock's daylight
    SceneObject& road = scene().CreateObject("Road");
    road.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(60, 4000);
    auto tarmac = std::make_shared<Material>("Standard", "Tarmac");
    tarmac->color({0.22f, 0.22f, 0.24f, 1});
    road.AddComponent<MeshRenderer>().sharedMaterial(tarmac);
    road.AddComponent<BoxCollider>(Vector3{60, 1, 4000}, Vector3{0, -0.5f, 0});

    const scene::GarageData data = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
    ASSERT_FALSE(data.cars.empty());
    auto paint = std::make_shared<Material>("Standard", "Paint");
    paint->color({0.15f, 0.25f, 0.6f, 1});
    car_ = &scene::BuildPlayerCar(scene(), nullptr, data.cars.front(), paint, scene::MakePlayerCarMaterials());
    car_->transform().position({0, 0, -1900});
    car_->SetActive(true);
    for (Camera* c : car_->GetComponentsInChildren<Camera>(true)) c->enabled(false);
    controller_ = car_->GetComponent<MobileCarController>();
    ASSERT_NE(controller_, nullptr);
    camera_ = &scene().CreateObject("Camera").AddComponent<Camera>();
    camera_->fieldOfView = 55;
  }
  // Light grey pixels (smoke, spray) in the frame drawn from behind the car.
  int MistPixels(const char* name) {
    const Vector3 at = car_->transform().position();
    camera_->transform().position(at + Vector3{0, 2.5f, -9});
    camera_->transform().LookAt(at + Vector3{0, 0.6f, 0});
    Step(1);
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    EXPECT_TRUE(gl_->ReadLastFrame(frame, w, h));
    const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
    world_->SaveScreenshot(std::string(dir ? dir : ".") + "/tyre_effects_" + name + ".png");
    int n = 0;
    for (size_t i = 0; i + 3 < frame.size(); i += 4) {
      const int r = frame[i], g = frame[i + 1], b = frame[i + 2];
      const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
      if (lo > 110 && hi - lo < 30) ++n;
    }
    return n;
  }

  SceneObject* car_ = nullptr;
  MobileCarController* controller_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(TyreEffectsRender, SprayInTheWetAndSmokeUnderAHardBrake) {
  RunFor(0.5f);  // settled on its springs
  car_->GetComponent<RigidBody>()->velocity({0, 0, 22});
  controller_->throttlengui = true;
  RunFor(1.5f);  // the wheels roll with the road at about 80 km/h
  const int dry = MistPixels("dry");
  world_->settings().wetness = 1;
  RunFor(0.8f);
  const int wet = MistPixels("wet");
  world_->settings().wetness = 0;
  RunFor(1.0f);  // the spray settles
  const int dryAgain = MistPixels("dry_again");
  controller_->throttlengui = false;
  controller_->brakengui = true;
  RunFor(0.7f);
  const int braking = MistPixels("braking");
  EXPECT_GT(wet, dry + 400) << "spray behind the wheels in the wet";
  EXPECT_LT(dryAgain, dry + 150) << "none on a dry road";
  EXPECT_GT(braking, dryAgain + 400) << "smoke from tyres braking hard";
  std::printf("mist pixels: dry %d, wet %d, dry again %d, braking %d\n", dry, wet, dryAgain, braking);
}

}  // namespace
}  // namespace tv::test
