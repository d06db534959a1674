// Every track world drawn at noon from the driver's height: sky above, road below.
// Skips without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "environment/GameTime.h"
#include "environment/NightObject.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "scene/roads/SurfaceTextures.h"
#include "scene/tracks/TrackProps.h"
#include "scene/tracks/TrackWorlds.h"
#include "support/DrawingWindow.h"
#include "support/EngineFixture.h"
#include "support/RunFixtures.h"

namespace tv {
namespace {

// Builds the traffic and drift worlds once, then shows them one at a time to a single camera and
// measures patches of the rendered frame. The test body fills `frame_` through ReadLastFrame, and
// the pixel helpers read that buffer, so they mean something only after a successful read. Each
// world gets its own temporary car, runs briefly, is frozen, drawn and measured, and is switched
// off before the next one.
constexpr int kWidth = 640, kHeight = 360;

class TrackLookTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    OpenWindow(kWidth, kHeight);
    // GoogleTest's skip and fatal assertions leave only the function they are in, so a failed
    // window has to be noticed here before physics is installed.
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
  }

  Color Area(int cx, int cy, int r = 4) const {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        // Four bytes per pixel, row after row: with a width of 640, pixel (320, 30) starts at byte
        // (30 * 640 + 320) * 4 = 78080. There is no bounds check, so a square's centre must stay r
        // pixels inside the frame.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)) * 4;
        sum = sum + Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
        ++n;
      }
    return sum * (1.0f / static_cast<float>(n));
  }

  float Gray(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]).grayscale();
  }

  // Spread of the grey over a small square: a flat colour gives next to none.
  float Spread(int cx, int cy, int r = 4) const {
    float sum = 0, sq = 0;
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        const float g = Gray(x, y);
        sum += g;
        sq += g * g;
        ++n;
      }
    const float mean = sum / static_cast<float>(n);
    // Standard deviation as the root of the mean square minus the squared mean. On a flat square
    // rounding can push that difference just below zero, and the root would then be NaN, hence the
    // clamp.
    return std::sqrt(std::max(0.0f, sq / static_cast<float>(n) - mean * mean));
  }

  // Runs of painted-line pixels along a row: clearly brighter than the row's median.
  int BrightRuns(int y) const {
    std::vector<float> row;
    for (int x = 0; x < frameW_; ++x) row.push_back(Gray(x, y));
    // nth_element reorders its input, while the run count needs the pixels from left to right.
    std::vector<float> sorted = row;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    int runs = 0;
    bool in = false;
    for (float g : row) {
      // The median stands for the road as long as paint covers less than half the row. Greys 0.3
      // 0.3 0.7 0.7 0.3 0.7 0.3 have median 0.3, so pixels above 0.55 are bright and the row holds
      // two runs.
      const bool bright = g > median + 0.25f;
      if (bright && !in) ++runs;
      in = bright;
    }
    return runs;
  }

  // RGBA bytes with row 0 at the bottom of the picture: the test looks for road in low rows and
  // for sky near `frameH_`.
  std::vector<uint8_t> frame_;
  int frameW_ = 0, frameH_ = 0;
};

TEST_F(TrackLookTest, EveryWorldAtNoonShowsSkyAboveAndGroundBelow) {
  SceneObject& cam = scene().CreateObject("Main Camera");
  cam.tag(std::string(Tags::MainCamera));
  Camera& camera = cam.AddComponent<Camera>();
  camera.farClipPlane = 1000;
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR, &camera);
  RenderSettings& rs = world_->settings();
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 30;
  rs.fogEndDistance = 500;

  std::vector<const scene::TrackWorld*> all;
  for (const auto& w : worlds.traffic) all.push_back(&w);
  for (const auto& w : worlds.drift) all.push_back(&w);
  const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
  for (const scene::TrackWorld* w : all) {
    SCOPED_TRACE(w->root->name());
    SceneObject& car = scene().CreateObject("PlayerCar", &w->carsParent->transform());
    car.tag("Player");
    car.layer(Layers::PlayerCar);
    car.AddComponent<RigidBody>().isKinematic(true);
    car.AddComponent<BoxCollider>(Vector3{1.4f, 1, 4.4f});
    test::UseAsPlayerCar(scene(), car);
    w->root->SetActive(true);
    // The previous pass left time stopped, so it has to run again before this world can be
    // stepped.
    time().timeScale = 1;
    Step(2);
    // Set after the moving steps and just before time stops, so the frames drawn next keep this
    // hour.
    worlds.environment.clock->_timeOfDay = 450;
    time().timeScale = 0;
    const Vector3 at = w->carsParent->transform().position();
    cam.transform().SetPositionAndRotation(at + Vector3{0, 2.2f, -6}, Quaternion::Euler({-4, 0, 0}));
    Step(3);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, frameW_, frameH_));
    const std::string path = std::string(dir ? dir : ".") + "/track_" + w->root->name() + "_noon.png";
    EXPECT_TRUE(world_->SaveScreenshot(path)) << path;
    const Color sky = Area(frameW_ / 2, frameH_ - 10), road = Area(frameW_ / 2, 30);
    EXPECT_GT(sky.grayscale(), 0.45f) << "a bright noon sky";
    EXPECT_GT(sky.b, sky.r) << "blue, not a clear colour or a wall";
    EXPECT_LT(road.grayscale() + 0.1f, sky.grayscale()) << "the road in front is darker than the sky";
    // The asphalt is textured: small squares of it are not one flat grey.
    std::vector<float> spreads;
    // Five columns at sixths of the width, shifted by 7: for 640 pixels they are 113, 220, 327,
    // 433 and 540.
    for (int i = 1; i <= 5; ++i) spreads.push_back(Spread(frameW_ * i / 6 + 7, 20));
    std::sort(spreads.begin(), spreads.end());
    // The middle of five sorted values: three patches must show grain, so two may fall on
    // something flat.
    EXPECT_GT(spreads[2], 0.004f) << "grain in the tarmac";
    if (w->roads) {
      // Painted lines cross the rows in front of the car.
      int most = 0;
      // The best of rows 10 to 50 counts, so a row that catches fewer lines does not fail the
      // world.
      for (int y = 10; y < 60; y += 10) most = std::max(most, BrightRuns(y));
      EXPECT_GE(most, 2) << "lane and edge lines";
    }
    // Left active, this world would also appear in the next one's picture, and a second car would
    // carry the Player tag.
    w->root->SetActive(false);
    scene().Destroy(car);
    Step(1);
  }
}

TEST_F(TrackLookTest, WaterTakesTheSkysColourTowardsTheHorizon) {
  SceneObject& cam = scene().CreateObject("Main Camera");
  cam.tag(std::string(Tags::MainCamera));
  Camera& camera = cam.AddComponent<Camera>();
  camera.farClipPlane = 1000;
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR, &camera);
  worlds.environment.clock->_timeOfDay = 450;
  world_->settings().fog = false;  // the lightening far off is the water's own
  SceneObject& water = scene().CreateObject("Water");
  water.transform().localPosition({0, -7, 0});
  MeshPtr sheet = Meshes::Plane(2000, 2000, 8, 8);
  for (Vector2& uv : sheet->uv) uv = uv * (2000 / scene::kWaterTile);  // the ripples tiled in metres
  water.AddComponent<MeshFilter>().sharedMesh = sheet;
  water.AddComponent<MeshRenderer>().sharedMaterial(scene::WaterMaterial());
  // From a bridge's deck, looking along the lake with the horizon high in the frame.
  cam.transform().SetPositionAndRotation({0, 2, 0}, Quaternion::Euler({20, 0, 0}));
  Step(3);
  ASSERT_TRUE(gl_->ReadLastFrame(frame_, frameW_, frameH_));
  const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
  EXPECT_TRUE(world_->SaveScreenshot(std::string(dir ? dir : ".") + "/track_water_noon.png"));
  // Rows count from the bottom: the steepest view into the water there, a shallow one
  // 30 rows below the horizon (a couple of degrees, some 250 m off).
  const float halfFov = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
  const int horizon = static_cast<int>(frameH_ * 0.5f * (1 + std::tan(20 * Mathf::Deg2Rad) / std::tan(halfFov)));
  ASSERT_LT(horizon, frameH_ - 20);
  const Color down = Area(frameW_ / 4, 12), far = Area(frameW_ / 4, horizon - 30);
  EXPECT_GT(far.grayscale(), down.grayscale() + 0.1f) << "lighter towards the horizon";
  EXPECT_GT(down.b, down.r) << "blue below the eye";
  // The ripples: a small square of water is not one flat colour.
  EXPECT_GT(Spread(frameW_ / 4, 60, 16), 0.006f);
}

TEST_F(TrackLookTest, TheDriftLotAtNightIsLitUnderItsFloodlightsAndReadableBetweenThem) {
  SceneObject& cam = scene().CreateObject("Main Camera");
  cam.tag(std::string(Tags::MainCamera));
  Camera& camera = cam.AddComponent<Camera>();
  camera.farClipPlane = 1000;
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR, &camera);
  ASSERT_FALSE(worlds.drift.empty());
  const scene::TrackWorld& lot = worlds.drift.front();
  SceneObject& car = scene().CreateObject("PlayerCar", &lot.carsParent->transform());
  car.tag("Player");
  car.AddComponent<RigidBody>().isKinematic(true);
  car.AddComponent<BoxCollider>(Vector3{1.4f, 1, 4.4f});
  test::UseAsPlayerCar(scene(), car);
  lot.root->SetActive(true);
  time().timeScale = 1;
  Step(2);
  worlds.environment.clock->_timeOfDay = 60;
  time().timeScale = 0;
  const Transform& root = lot.root->transform();
  // The tarmac a few metres in from a floodlight's foot, and a stretch of the lot between
  // the lamps and clear of the cones; each seen from straight above.
  Vector3 lamp;
  for (NightObject* n : lot.root->GetComponentsInChildren<NightObject>(true))
    if (n->gameObject().name() == "Glow") lamp = n->transform().position();
  const Vector3 centre = root.position(), inwards = (centre - lamp).normalized() * 5.0f;
  auto groundSeenAt = [&](Vector3 p) {
    cam.transform().SetPositionAndRotation({p.x, 14, p.z}, Quaternion::Euler({90, 0, 0}));
    Step(3);
    EXPECT_TRUE(gl_->ReadLastFrame(frame_, frameW_, frameH_));
    return Area(frameW_ / 2, frameH_ / 2, 8).grayscale();
  };
  const float underLamp = groundSeenAt(Vector3{lamp.x, 0, lamp.z} + Vector3{inwards.x, 0, inwards.z});
  const float between = groundSeenAt(root.TransformPoint({20, 0, -20}));
  EXPECT_GT(underLamp, between + 0.05f) << "a pool of light under the floodlight";
  EXPECT_GT(between, 0.08f) << "the lot between the lamps still reads";
}

}  // namespace
}  // namespace tv
