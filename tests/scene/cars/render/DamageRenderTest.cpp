// A dented player car and a traffic car with a door hanging off, drawn by the real
// renderer before the crash, after it and after the repair. The pictures are written
// to a folder (TREVOLANT_DAMAGE_SHOTS, else damage_shots/ beside the test) so they
// can be looked at; the test checks that the crash shows and the repair undoes it.
#include <algorithm>
#include <filesystem>

#include "damage/DetachablePart.h"
#include "damage/VehicleDamageForTraffic.h"
#include "damage/VehicleDamageMain.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "platform/text/Localization.h"
#include "roads/ObjectTemplate.h"
#include "scene/cars/RegisterPlayerCars.h"
#include "scene/traffic/TrafficTemplates.h"
#include "support/DrawingWindow.h"

namespace tv::test {
namespace {

class DamageRender : public DrawingFixture {
 protected:
  static constexpr int kW = 640, kH = 400;
  void SetUp() override {
    OpenWindow(kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    world_->settings().fog = false;
    InstallPhysics(engine());
    Localization::Install(engine(), TREVOLANT_DATA_DIR);
    const char* dir = std::getenv("TREVOLANT_DAMAGE_SHOTS");
    shots_ = dir ? dir : "damage_shots";
    std::filesystem::create_directories(shots_);

    SceneObject& sun = scene().CreateObject("Sun");
    sun.transform().eulerAngles({45, -30, 0});
    Light& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.1f;
    SceneObject& ground = scene().CreateObject("Ground");
    ground.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(40, 40);
    auto tarmac = std::make_shared<Material>("Standard", "Tarmac");
    tarmac->color({0.32f, 0.33f, 0.35f, 1});
    ground.AddComponent<MeshRenderer>().sharedMaterial(tarmac);
  }
  // A camera at `eye` looking at `target`.
  void Look(Vector3 eye, Vector3 target) {
    if (!camera_) {
      SceneObject& cam = scene().CreateObject("Camera");
      camera_ = &cam.AddComponent<Camera>();
      camera_->fieldOfView = 40;
    }
    camera_->transform().position(eye);
    camera_->transform().LookAt(target);
  }
  std::vector<uint8_t> Shot(const char* name) {
    Step(1);
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    EXPECT_TRUE(gl_->ReadLastFrame(frame, w, h));
    EXPECT_TRUE(world_->SaveScreenshot((shots_ / name).string())) << name;
    return frame;
  }
  static double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
  }

  // A player car brings its driver's-view camera; only the test's own one draws.
  static void HideOwnCameras(SceneObject& car) {
    for (Camera* c : car.GetComponentsInChildren<Camera>(true)) c->enabled(false);
  }

  std::filesystem::path shots_;
  Camera* camera_ = nullptr;
};

TEST_F(DamageRender, ADentedPlayerCarShowsItAndRepairPutsEveryPixelBack) {
  const scene::GarageData data = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
  scene::RegisterPlayerCars(engine(), data);
  SceneObject* car = Resources::Of(engine()).Instantiate("PlayerCars/" + data.cars[0].name, scene());
  ASSERT_NE(car, nullptr);
  car->GetComponent<RigidBody>()->isKinematic(true);
  HideOwnCameras(*car);
  Look({-4.2f, 1.9f, 4.6f}, {0, 0.5f, 0.3f});
  RunFor(0.3f);
  const std::vector<uint8_t> before = Shot("player_before.png");

  // A hard knock on the front left corner and another on the left side.
  VehicleDamageMain& damage = *car->GetComponent<VehicleDamageMain>();
  const float halfL = data.cars[0].settings.body.size.z * 0.5f, halfW = data.cars[0].settings.body.size.x * 0.5f;
  damage.ApplyDamage(Vector3{-halfW * 0.7f, 0.55f, halfL - 0.1f}, Vector3{0.6f, -0.1f, -1} * 40);
  damage.ApplyDamage(Vector3{-halfW, 0.5f, -0.4f}, Vector3{1, 0, 0.1f} * 30);
  const std::vector<uint8_t> dented = Shot("player_dented.png");
  EXPECT_GT(Difference(before, dented), 0.01) << "the dents and what came off show";

  damage.Repair();
  RunFor(0.1f);
  const std::vector<uint8_t> repaired = Shot("player_repaired.png");
  // Lamp flares fade back in over a few frames; everything else is as it was.
  EXPECT_LT(Difference(before, repaired), 0.002) << "the repaired car looks as before";
}

TEST_F(DamageRender, ATrafficCarsDoorHangsAfterAHitAndIsBackAfterRepair) {
  const scene::TrafficWorldData data = scene::LoadTrafficWorldData(TREVOLANT_DATA_DIR, "city");
  const std::vector<TemplatePtr> variants = scene::MakeCarVariants(data.cars);
  const auto sedan = std::find_if(data.cars.cars.begin(), data.cars.cars.end(),
                                  [](const scene::CarVariantData& v) { return v.name == "Sedan"; });
  ASSERT_NE(sedan, data.cars.cars.end());
  SceneObject& car = Instantiate(*variants[static_cast<size_t>(sedan - data.cars.cars.begin())], scene(), {}, {});
  Look({5.5f, 2.2f, 3.5f}, {0, 0.7f, 0});
  RunFor(0.2f);
  Shot("traffic_near_version.png");
  // The damageable version, as the first hit shows it.
  auto& damage = *car.GetComponent<VehicleDamageForTraffic>();
  SetActiveIfAlive(damage.destructableLod, true);
  SetActiveIfAlive(damage.lodGroup, false);
  RunFor(0.1f);
  const std::vector<uint8_t> before = Shot("traffic_before.png");

  // A side swipe on the right front door, as the player's car gives it.
  const Transform* door = car.transform().Find("Crashed/DoorR");
  ASSERT_NE(door, nullptr);
  const Vector3 at = door->position() + Vector3{0.05f, 0, -0.5f};
  ContactPoint hit;
  hit.point = at;
  hit.normal = {-1, 0, 0};
  damage.ApplyDamage(hit, Vector3{-12, 0, -4});
  const auto* part = door->gameObject().GetComponent<DetachablePart>();
  ASSERT_TRUE(part->hanging());
  RunFor(0.6f, time().fixedDeltaTime);
  const std::vector<uint8_t> hanging = Shot("traffic_door_hanging.png");
  EXPECT_GT(Difference(before, hanging), 0.005);

  damage.Repair();
  RunFor(0.1f);
  const std::vector<uint8_t> repaired = Shot("traffic_repaired.png");
  EXPECT_FALSE(part->detached);
  EXPECT_LT(Difference(before, repaired), 0.002) << "the repaired car is back as it was";
}

// Every car of the garage and every traffic variant from the same side view: each
// picture is written, and no two silhouettes are alike.
TEST_F(DamageRender, EveryCarHasAShapeOfItsOwn) {
  const scene::GarageData garage = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
  scene::RegisterPlayerCars(engine(), garage);
  const scene::TrafficWorldData traffic = scene::LoadTrafficWorldData(TREVOLANT_DATA_DIR, "city");
  const std::vector<TemplatePtr> variants = scene::MakeCarVariants(traffic.cars);
  std::vector<std::vector<bool>> silhouettes;
  std::vector<std::string> names;
  auto picture = [&](SceneObject& car, const std::string& name, float length) {
    // Far enough back for the car's length to fill most of the width.
    Look({length * 1.45f, 1.2f, 0.15f * length}, {0, 0.8f, 0});
    HideOwnCameras(car);
    RunFor(0.1f);
    const std::vector<uint8_t> frame = Shot(("car_" + name + ".png").c_str());
    car.SetActive(false);
    RunFor(0.05f);
    const std::vector<uint8_t> empty = Shot("empty.png");
    std::vector<bool> mask(frame.size() / 4);
    for (size_t i = 0; i < mask.size(); ++i)
      mask[i] = frame[i * 4] != empty[i * 4] || frame[i * 4 + 1] != empty[i * 4 + 1] || frame[i * 4 + 2] != empty[i * 4 + 2];
    silhouettes.push_back(std::move(mask));
    names.push_back(name);
    scene().Destroy(car);
  };
  for (const scene::PlayerCarSpec& spec : garage.cars) {
    SceneObject* car = Resources::Of(engine()).Instantiate("PlayerCars/" + spec.name, scene());
    ASSERT_NE(car, nullptr);
    car->GetComponent<RigidBody>()->isKinematic(true);
    picture(*car, spec.name, spec.settings.body.size.z);
  }
  for (size_t i = 0; i < variants.size(); ++i)
    picture(Instantiate(*variants[i], scene(), {}, {}), traffic.cars.cars[i].name, traffic.cars.cars[i].size.z);
  for (size_t a = 0; a < silhouettes.size(); ++a)
    for (size_t b = a + 1; b < silhouettes.size(); ++b) {
      size_t differ = 0, covered = 0;
      for (size_t i = 0; i < silhouettes[a].size(); ++i) {
        differ += silhouettes[a][i] != silhouettes[b][i];
        covered += silhouettes[a][i] || silhouettes[b][i];
      }
      EXPECT_GT(static_cast<double>(differ) / static_cast<double>(std::max<size_t>(covered, 1)), 0.08)
          << names[a] << " and " << names[b] << " look alike";
    }
}

}  // namespace
}  // namespace tv::test
