// A player car on a road in afternoon sun, drawn by the real renderer at each of the
// game's graphics levels with the shadows as a fresh install has them: the road under
// the car's sides is darker than open road at every level, and at the middle and high
// levels the sun's shadow falls on the road on the far side.
#include <filesystem>

#include "flow/GraphicsLevel.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/cars/PlayerCarTemplate.h"
#include "support/DrawingWindow.h"

namespace tv::test {
namespace {

class ShadowRender : public DrawingFixture {
 protected:
  static constexpr int kW = 480, kH = 360;
  void SetUp() override {
    OpenWindow(kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    SceneObject& sun = scene().CreateObject("Sun");
    sun.transform().eulerAngles({45, -90, 0});  // from the car's right, half way up: shadows fall to its left
    Light& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.1f;
    world_->settings().sun = Ref<Light>(&light);
    SceneObject& road = scene().CreateObject("Road");
    road.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(60, 60);
    auto tarmac = std::make_shared<Material>("Standard", "Tarmac");
    tarmac->color({0.4f, 0.4f, 0.42f, 1});
    road.AddComponent<MeshRenderer>().sharedMaterial(tarmac);
    road.AddComponent<BoxCollider>(Vector3{60, 1, 60}, Vector3{0, -0.5f, 0});

    const scene::GarageData data = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
    ASSERT_FALSE(data.cars.empty());
    auto paint = std::make_shared<Material>("Standard", "Paint");
    paint->color({0.8f, 0.1f, 0.1f, 1});
    car_ = &scene::BuildPlayerCar(scene(), nullptr, data.cars.front(), paint, scene::MakePlayerCarMaterials());
    car_->SetActive(true);
    for (Camera* c : car_->GetComponentsInChildren<Camera>(true)) c->enabled(false);
    // The body's own half width, from the patch laid round it (it reaches half as far again past the side).
    Transform* patch = car_->transform().Find("ContactShadow");
    ASSERT_NE(patch, nullptr) << "every car has its contact shadow";
    halfWidth_ = patch->gameObject().GetComponent<MeshRenderer>()->bounds().extents.x / 1.6f;

    SceneObject& cam = scene().CreateObject("Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->fieldOfView = 50;
    cam.transform().position({0, 12, -2});
    cam.transform().LookAt({0, 0, 0});
  }
  // Brightness of the road at `p` (y = 0) in the last frame.
  float Road(const std::vector<uint8_t>& frame, Vector3 p) const {
    const Vector3 s = camera_->WorldToScreenPoint(p, kW, kH);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < kW && y < kH) << p.x << "," << p.z << " is in view";
    const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
    return (frame[i] + frame[i + 1] + frame[i + 2]) / (3 * 255.0f);
  }

  SceneObject* car_ = nullptr;
  Camera* camera_ = nullptr;
  float halfWidth_ = 0.9f;
};

TEST_F(ShadowRender, TheCarsShadowDarkensTheRoadUnderItAtEveryLevel) {
  for (int level = 0; level <= 2; ++level) {
    GraphicsLevelValues v{};
    ASSERT_TRUE(GraphicsLevelFor(level, "gpu", "", v));
    ApplyGraphicsLevel(engine(), v);
    world_->settings().fog = false;
    world_->quality().shadows = SunShadowsOn(prefs(), level);  // "shadows" never touched
    world_->quality().renderScale = 1;
    Step(2);
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(gl_->ReadLastFrame(frame, w, h));
    ASSERT_EQ(w, kW);
    const float open = Road(frame, {halfWidth_ + 2.5f, 0, 2.5f});
    ASSERT_GT(open, 0.15f) << "open road is lit at level " << level;
    // Just past the body's sides, front and back: the car keeps the sky off the road.
    for (const Vector3 at : {Vector3{halfWidth_ + 0.12f, 0, 0}, Vector3{-halfWidth_ - 0.12f, 0, 0}}) {
      EXPECT_LT(Road(frame, at), open * 0.8f) << "beside the car at x " << at.x << ", level " << level;
    }
    const float cast = Road(frame, {-halfWidth_ - 0.7f, 0, 0});
    if (level >= 1) {
      EXPECT_LT(cast, open * 0.7f) << "the sun's shadow reaches past the car's side at level " << level;
    }
    EXPECT_TRUE(world_->SaveScreenshot(
        (std::filesystem::temp_directory_path() / ("trevolant_shadow_level" + std::to_string(level) + ".png")).string()));
  }
}

}  // namespace
}  // namespace tv::test
