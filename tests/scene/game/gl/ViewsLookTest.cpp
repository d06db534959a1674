// The run's views in a traffic run and the garage's orbit, drawn for real: the car is
// in frame in the chase and cinematic views, the road fills the driver's view below
// the horizon, nothing of the world cuts into the dashboard, and the garage shows the
// car on show. Skips without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cameras/CameraNguiButton.h"
#include "flow/MenuFlow.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "run/RunLinks.h"
#include "scene/game/GameScene.h"
#include "support/DrawingWindow.h"
#include "tools/Autopilot.h"

namespace tv {
namespace {

class GameDrawing : public test::DrawingFixture {
 protected:
  void Open(int width, int height) {
    kWidth = width;
    kHeight = height;
    OpenWindow(kWidth, kHeight);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    // Past the first launch, the street-racing hint, the consent panel and the terms, so nothing
    // covers the view.
    prefs().SetInt("veryfirstlaunch", 1);
    prefs().SetInt("FirstStreetRacing", 3);
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    // The starter painted light grey: its own red would read as the red markers below.
    for (const char* channel : {"0rc", "0gc", "0bc"}) prefs().SetFloat(channel, 0.8f);
    engine().SetSceneBuilder([](Scene& s) {
      scene::BuildGameScene(s, {TREVOLANT_DATA_DIR});
      s.CreateObject("Autopilot").AddComponent<Autopilot>();
    });
    engine().LoadSceneNow();
    Step(2);
    const char* env = std::getenv("TREVOLANT_SHOT_DIR");
    dir_ = env ? env : "camera_views";
    std::filesystem::create_directories(dir_);
  }

  // The interface off, so only the 3D view is looked at (its grey buttons are not road).
  void ShowInterface(bool on) {
    for (Canvas* c : scene().FindObjectsOfType<Canvas>(true)) c->enabled(on);
  }
  void Grab(std::vector<uint8_t>& out) {
    int w = 0, h = 0;
    ASSERT_TRUE(gl_->ReadLastFrame(out, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
  }
  void Save(const std::string& name) { EXPECT_TRUE(world_->SaveScreenshot(dir_ + "/" + name + ".png")) << name; }

  // Share of the picture the car covers: the frame (saved as `name`) drawn again,
  // frozen, without the car's parts, and the pixels that changed counted.
  float CarShare(SceneObject& car, const std::string& name) {
    std::vector<uint8_t> with, without;
    time().timeScale = 0;
    Step(1);
    Save(name);
    ShowInterface(false);
    Step(1);
    Grab(with);
    std::vector<MeshRenderer*> parts = car.GetComponentsInChildren<MeshRenderer>();
    for (MeshRenderer* r : parts) r->enabled(false);
    Step(1);
    Grab(without);
    for (MeshRenderer* r : parts) r->enabled(true);
    ShowInterface(true);
    time().timeScale = 1;
    size_t changed = 0;
    for (size_t i = 0; i + 3 < with.size(); i += 4) {
      int d = 0;
      for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(with[i + c]) - int(without[i + c])));
      changed += d > 20;
    }
    return static_cast<float>(changed) / static_cast<float>(kWidth * kHeight);
  }

  // Share of asphalt-grey pixels (rows counted from the bottom of the picture).
  float RoadShare(const std::vector<uint8_t>& f, int fromRow, int toRow) const {
    size_t road = 0, all = 0;
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(kWidth) + static_cast<size_t>(x)) * 4;
        const int r = f[i], g = f[i + 1], b = f[i + 2];
        const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
        road += (r + g + b) / 3 > 50 && (r + g + b) / 3 < 150 && hi - lo < 16;
        ++all;
      }
    return static_cast<float>(road) / static_cast<float>(all);
  }

  // Share of near-black pixels (the cabin's dark trim).
  float DarkShare(const std::vector<uint8_t>& f, int fromRow, int toRow) const {
    size_t dark = 0, all = 0;
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < kWidth; ++x, ++all) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(kWidth) + static_cast<size_t>(x)) * 4;
        dark += f[i] + f[i + 1] + f[i + 2] < 3 * 45;
      }
    return static_cast<float>(dark) / static_cast<float>(all);
  }

  std::string dir_;
  int kWidth = 0, kHeight = 0;
};

class ViewsLookTest : public GameDrawing {
 protected:
  void SetUp() override { Open(640, 360); }
};

// The garage screen is laid out in pixels: at a small size it would cover the car.
class GarageLookTest : public GameDrawing {
 protected:
  void SetUp() override { Open(1280, 720); }
};

TEST_F(ViewsLookTest, EachViewOfATrafficRunShowsWhatItIsFor) {
  prefs().SetInt("camera", 0);
  auto* links = scene().FindObjectOfType<scene::GameSceneLinks>();
  ASSERT_NE(links, nullptr);
  links->modes->SelectTrafficMode();
  links->PressStart();
  RunFor(2.5f);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);

  // Driver's view: asphalt in the picture's lower half, above the dashboard.
  std::vector<uint8_t> frame;
  time().timeScale = 0;
  Step(1);
  Save("driver_view");
  ShowInterface(false);
  Step(1);
  Grab(frame);
  ShowInterface(true);
  time().timeScale = 1;
  const float nearRoad = RoadShare(frame, kHeight / 4, kHeight / 2);
  RecordProperty("driver_road_share", std::to_string(nearRoad));
  EXPECT_GT(nearRoad, 0.45f) << "the road over the dashboard";
  EXPECT_GT(RoadShare(frame, 0, kHeight / 2), 0.25f) << "the lower half";
  EXPECT_LT(RoadShare(frame, kHeight * 3 / 4, kHeight), 0.2f) << "the roof lining above";
  EXPECT_GT(DarkShare(frame, 0, kHeight / 8), 0.5f) << "seen from the seat: the dashboard along the bottom";

  CameraNguiButton* button = nullptr;
  CameraNguiButton* rear = nullptr;
  for (CameraNguiButton* b : scene().FindObjectsOfType<CameraNguiButton>()) {
    if (b->gameObject().name() == "ViewButton") button = b;
    if (b->rearCameraButton) rear = b;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_NE(rear, nullptr);
  struct Shot {
    const char* name;
    float least, most;  // share of the picture the car covers
  };
  for (const Shot s : {Shot{"chase_view", 0.02f, 0.5f}, Shot{"cinematic_view", 0.003f, 0.5f}}) {
    SCOPED_TRACE(s.name);
    button->Click();
    RunFor(1.5f);
    const float share = CarShare(*car, s.name);
    RecordProperty(std::string(s.name) + "_car_share", std::to_string(share));
    EXPECT_GT(share, s.least) << "the car is in frame";
    EXPECT_LT(share, s.most) << "and not filling it";
    if (std::string(s.name) == "chase_view") {
      // The rear view swings round to the car's front and still frames it.
      rear->Click();
      RunFor(1.5f);
      const float rearShare = CarShare(*car, "chase_rear_view");
      RecordProperty("chase_rear_view_car_share", std::to_string(rearShare));
      EXPECT_GT(rearShare, s.least);
      EXPECT_LT(rearShare, s.most);
      rear->Click();
    }
  }
  EXPECT_EQ(prefs().GetInt("camera"), 2);
}

// From the seat the cabin holds together: looking back, the rear window's frame and
// the rear bench with the road behind; looking ahead at a wall the car has run into and
// that reaches into the cabin, the wall shows through the windscreen, never over the
// dashboard, which its own camera draws over the world.
TEST_F(ViewsLookTest, FromTheSeatTheCabinHoldsLookingBackAndAgainstAWall) {
  prefs().SetInt("camera", 0);
  auto* links = scene().FindObjectOfType<scene::GameSceneLinks>();
  ASSERT_NE(links, nullptr);
  links->modes->SelectTrafficMode();
  links->PressStart();
  RunFor(1.5f);
  Ref<SceneObject> car = RunLinks::SelectedCar();
  ASSERT_TRUE(car);
  CameraNguiButton* rear = nullptr;
  for (CameraNguiButton* b : scene().FindObjectsOfType<CameraNguiButton>())
    if (b->rearCameraButton) rear = b;
  ASSERT_NE(rear, nullptr);
  std::vector<uint8_t> frame;

  rear->Click();
  RunFor(0.5f);
  time().timeScale = 0;
  Step(1);
  Save("driver_rear_view");
  ShowInterface(false);
  Step(1);
  Grab(frame);
  ShowInterface(true);
  time().timeScale = 1;
  const float behind = RoadShare(frame, kHeight / 2, kHeight * 3 / 4);
  RecordProperty("driver_rear_road_share", std::to_string(behind));
  EXPECT_GT(behind, 0.25f) << "the road behind";
  EXPECT_GT(DarkShare(frame, 0, kHeight / 4), 0.5f) << "over the rear bench";
  rear->Click();
  RunFor(1.6f);  // past the fade that leaving the rear view replays

  Transform* dash = car->transform().Find("Dashboard");
  ASSERT_NE(dash, nullptr);
  time().timeScale = 0;
  ShowInterface(false);
  // Narrower than the car, its near face 5 cm closer to the seat than the dashboard's,
  // running 3 m forward.
  SceneObject& wall = scene().CreateObject("Wall");
  constexpr float kLength = 3;
  wall.transform().SetPositionAndRotation(dash->position() + dash->forward() * (kLength / 2 - 0.2f), dash->rotation());
  wall.AddComponent<MeshFilter>().sharedMesh = Meshes::Box({1.2f, 0.8f, kLength});
  auto red = std::make_shared<Material>("Emissive", "Wall");
  red->color({1, 0, 0, 1});
  red->SetColor("_EmissionColor", {1, 0, 0, 1});
  wall.AddComponent<MeshRenderer>().sharedMaterial(red);
  Step(2);
  Save("driver_view_wall");
  Grab(frame);
  auto redShare = [&](int fromRow, int toRow) {
    size_t n = 0, all = 0;
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < kWidth; ++x, ++all) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(kWidth) + static_cast<size_t>(x)) * 4;
        n += frame[i] > 150 && frame[i + 1] < 90 && frame[i + 2] < 90;
      }
    return static_cast<float>(n) / static_cast<float>(all);
  };
  EXPECT_GT(redShare(0, kHeight), 0.02f) << "the wall shows through the windscreen";
  EXPECT_LT(redShare(0, kHeight / 8), 0.01f) << "but not over the dashboard along the bottom";
  EXPECT_GT(DarkShare(frame, 0, kHeight / 8), 0.5f);
  scene().Destroy(wall);
  ShowInterface(true);
  time().timeScale = 1;
}

TEST_F(GarageLookTest, TheOrbitShowsTheCarOnShow) {
  RunFor(1);
  ASSERT_TRUE(carselector::obj && carselector::obj->selectedGameCar);
  const float share = CarShare(*carselector::obj->selectedGameCar, "garage_orbit");
  EXPECT_GT(share, 0.03f) << "beside the garage's buttons";
  EXPECT_LT(share, 0.6f);
}

}  // namespace
}  // namespace tv
