// A street at night, at noon and at dusk, drawn by the OpenGL backend: the sky,
// the fog and the ambient light follow the clock, and the street lamps glow only
// at night. Skips without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "environment/GameTime.h"
#include "environment/NightObject.h"
#include "environment/RainLook.h"
#include "environment/WeatherParticleToCar.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"
#include "scene/environment/BuildEnvironment.h"
#include "support/DrawingWindow.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class EnvironmentLookTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    OpenWindow(kWidth, kHeight);
  }

  SceneObject& Box(const char* name, Vector3 centre, Vector3 size, Color c) {
    SceneObject& o = scene().CreateObject(name);
    o.transform().position(centre);
    o.AddComponent<MeshFilter>().sharedMesh = Meshes::Box(size);
    auto m = std::make_shared<Material>("Standard");
    m->color(c);
    o.AddComponent<MeshRenderer>().sharedMaterial(m);
    return o;
  }

  // A road along +z with buildings on both sides, lamps along the kerbs.
  void BuildStreet(bool dome = false, bool rain = false) {
    RenderSettings& rs = world_->settings();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 30;
    rs.fogEndDistance = 500;
    world_->quality().shadows = true;

    SceneObject& ground = scene().CreateObject("Ground");
    ground.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(1000, 1000);
    auto grass = std::make_shared<Material>("Standard");
    grass->color(Color(0.3f, 0.42f, 0.25f, 1));
    ground.AddComponent<MeshRenderer>().sharedMaterial(grass);
    road_ = Box("Road", {0, 0.01f, 200}, {10, 0.02f, 420}, Color(0.16f, 0.16f, 0.17f, 1))
                .GetComponent<MeshRenderer>()
                ->sharedMaterial();

    EnvironmentSettings env;
    env.skyDome = dome;
    env.rain = rain;
    for (float z = 10; z < 200; z += 30) {
      env.streetLamps.push_back({-5.5f, 0, z});
      env.streetLamps.push_back({5.5f, 0, z + 15});
    }
    for (int i = 0; i < 5; ++i) {
      const float z = 30 + 40.0f * static_cast<float>(i);
      Box("Building", {-20, 9, z}, {14, 18, 24}, Color(0.55f, 0.5f, 0.45f, 1));
      Box("Building", {20, 12, z + 10}, {14, 24, 24}, Color(0.45f, 0.48f, 0.52f, 1));
      // Window rows on the faces towards the road.
      for (int floor = 0; floor < 4; ++floor) {
        env.windows.push_back(WindowRow{{-12.95f, 3 + 4.0f * floor, z - 9}, {0, 0, 3.5f}, 6, {1.4f, 1.6f}, -90});
        env.windows.push_back(WindowRow{{12.95f, 3 + 4.0f * floor, z + 1}, {0, 0, 3.5f}, 6, {1.4f, 1.6f}, 90});
      }
    }
    SceneObject& cam = scene().CreateObject("Main Camera");
    cam.tag(std::string(Tags::MainCamera));
    cam.transform().SetPositionAndRotation({0, 2.2f, -6}, Quaternion::Euler({-4, 0, 0}));
    camera_ = &cam.AddComponent<Camera>();
    camera_->farClipPlane = 1000;
    made_ = BuildEnvironment(scene(), env, camera_);
    if (made_.rain) {
      // The rain follows a car standing where the camera looks from; the road is wet.
      SceneObject& car = scene().CreateObject("Car");
      car.tag(std::string(Tags::Player));
      car.transform().position({0, 0, 0});
      car.AddComponent<vehicle::Drivetrain>();
      SceneObject& o = made_.rain->gameObject();
      o.SetActive(false);
      o.GetComponent<RainLook>()->wetMaterials = {road_};
      o.SetActive(true);
    }
  }

  // Holds the clock at `t`, lets the lighting catch up, draws and keeps the frame.
  void DrawAt(float t) {
    made_.clock->_timeOfDay = t;
    time().timeScale = 0;
    Step(3);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, frameW_, frameH_));
    const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/environment_" + (made_.dome ? "dome_" : "") +
                             (made_.rain ? "rain_" : "") + "level" + std::to_string(world_->quality().level) + "_" +
                             std::to_string(static_cast<int>(t)) + ".png";
    EXPECT_TRUE(world_->SaveScreenshot(path)) << path;
  }
  Color Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
  }
  // Mean colour of a small square, to stay clear of stars and cloud edges.
  Color Area(int cx, int cy, int r = 3) const {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && y >= 0 && x < frameW_ && y < frameH_) {
          sum = sum + Pixel(x, y);
          ++n;
        }
    return sum * (1.0f / static_cast<float>(n));
  }
  static float Luma(Color c) { return c.grayscale(); }
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 p = camera_->WorldToScreenPoint(world, frameW_, frameH_);
    return {p.x, p.y};
  }

  // Thin bright marks in a band of rows: pixels brighter than both neighbours two
  // columns away, as a streak is and a cloud's soft edge is not.
  int ThinBrightMarks(int rowFrom, int rowTo) const {
    int n = 0;
    for (int y = rowFrom; y < rowTo; ++y)
      for (int x = 2; x < frameW_ - 2; ++x) {
        const float l = Luma(Pixel(x, y));
        if (l > Luma(Pixel(x - 2, y)) + 0.03f && l > Luma(Pixel(x + 2, y)) + 0.03f) ++n;
      }
    return n;
  }

  Camera* camera_ = nullptr;
  MaterialPtr road_;
  EnvironmentObjects made_;
  std::vector<uint8_t> frame_;
  int frameW_ = 0, frameH_ = 0;
};

TEST_F(EnvironmentLookTest, NightNoonAndDuskFollowTheClock) {
  BuildStreet();
  struct Look {
    Color sky, horizon, road, lamp, glare;
  };
  // The glow of the first lamp on the left, as the camera sees it.
  const Vector3 glow = made_.lamps.front()->transform().position();
  std::vector<Look> looks;
  ASSERT_TRUE(made_.lamps.front());
  for (float t : {150.0f, 450.0f, 800.0f}) {
    DrawAt(t);
    if (HasFatalFailure()) return;
    const Vector2 g = ScreenOf(glow);
    looks.push_back({Area(kWidth / 2, kHeight - 12), Area(kWidth / 2, kHeight / 2 + 40), Area(kWidth / 2, 40),
                     Area(static_cast<int>(g.x), static_cast<int>(g.y), 1),
                     // Above the head, clear of the pole and its arm: only the glare is there.
                     Area(static_cast<int>(g.x), static_cast<int>(ScreenOf(glow + Vector3{0, 0.6f, 0}).y), 1)});
  }
  const Look &night = looks[0], &noon = looks[1], &dusk = looks[2];
  // Sky: dark at night, bright by day; the dusk sky carries the sunset's red.
  EXPECT_LT(Luma(night.sky) * 3, Luma(noon.sky));
  EXPECT_GT(dusk.horizon.r - dusk.horizon.b, night.horizon.r - night.horizon.b + 0.03f);
  // Ambient and sun: the road is lit by day, dark at night.
  EXPECT_LT(Luma(night.road) * 2, Luma(noon.road));
  // Lamps glow at night and at dusk (after 720 s), not by day.
  for (const Look* l : {&night, &dusk}) {
    EXPECT_GT(l->lamp.r, 0.6f);
    EXPECT_GT(l->lamp.r - l->lamp.b, 0.2f) << "a warm glow";
  }
  EXPECT_LT(noon.lamp.r - noon.lamp.b, 0.2f) << "by day the lamp head shows no warm glow";
  EXPECT_GT(Luma(night.glare), Luma(night.sky) + 0.05f) << "at night the lamp glares into the sky around it";
  EXPECT_GT(night.glare.r - night.glare.b, night.sky.r - night.sky.b + 0.05f) << "in the lamp's warm colour";
}

TEST_F(EnvironmentLookTest, TheDomeIsDrawnBehindTheStreetBySkyCamera) {
  BuildStreet(true);
  ASSERT_TRUE(made_.dome);
  SceneObject* skyCamera = scene().Find("SkyboxCamera");
  ASSERT_NE(skyCamera, nullptr);
  const Color clear = skyCamera->GetComponent<Camera>()->backgroundColor;
  DrawAt(450);  // the dome starts by day, heading for sunset
  if (HasFatalFailure()) return;
  const Color sky = Area(kWidth / 2, kHeight - 12);
  EXPECT_GT(std::abs(sky.b - clear.b) + std::abs(sky.r - clear.r), 0.1f) << "the dome, not the clear colour";
  EXPECT_GT(sky.b, sky.r) << "a blue day sky";
  // The street is still drawn over it by the main camera.
  EXPECT_LT(Luma(Area(kWidth / 2, 40)), Luma(sky));
}

// Rain at the lowest and the highest level: streaks over the sky where the same
// street dry has none, and a wet road, darker near the camera and lit by the sky's
// sheen towards the distance.
TEST_F(EnvironmentLookTest, RainShowsStreaksAndAWetRoadAtEveryLevel) {
  BuildStreet(true, true);
  SceneObject& rain = made_.rain->gameObject();
  for (int level : {0, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    world_->quality().level = level;
    struct Seen {
      int marks;
      float nearRoad, farRoad;
    } seen[2];
    for (bool wet : {false, true}) {
      rain.SetActive(wet);
      time().timeScale = 1;
      Step(40);  // showers fill the air over the street
      DrawAt(450);
      if (HasFatalFailure()) return;
      // Rows are counted from the bottom: the top quarter is sky above the roofs.
      seen[wet] = {ThinBrightMarks(kHeight * 3 / 4, kHeight), Luma(Area(kWidth / 2, 20, 4)),
                   Luma(Area(kWidth / 2, kHeight / 2 - 40, 2))};
    }
    const Seen &dry = seen[0], &wet = seen[1];
    EXPECT_GT(wet.marks, 150) << "streaks over the sky";
    EXPECT_GT(wet.marks, 8 * dry.marks + 20);
    EXPECT_LT(wet.nearRoad, dry.nearRoad * 0.85f) << "a wet road is darker";
    // Darker and in a greyer fog, the far road would read darker too: only the sky's
    // sheen at grazing angles makes it shine brighter than the dry one.
    EXPECT_GT(wet.farRoad, dry.farRoad * 1.25f) << "a wet road shines with the sky far off";
  }
}

}  // namespace
}  // namespace tv
