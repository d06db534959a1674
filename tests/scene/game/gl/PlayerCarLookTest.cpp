// The player's car as the player sees it, in the whole game scene: at night with its
// headlights and brake lights on, with the hazard lights blinking, repainted on the
// customise screen, and with its driver at the wheel seen from behind. Each frame is
// written as a PNG; the checks look at the pixels where the parts are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "cameras/MouseOrbit.h"
#include "car/MobileCarController.h"
#include "car/PlayerCarReferences.h"
#include "car/lights/LightButtons.h"
#include "car/lights/PlayerLight.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "run/RunLinks.h"
#include "scene/game/GameScene.h"
#include "support/DrawingWindow.h"

namespace tv {
namespace {

class PlayerCarLook : public test::DrawingFixture {
 protected:
  void Open(int w, int h) {
    OpenWindow(w, h);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    // A player past the first launch: no bonus and no consent questions over the view.
    prefs().SetInt("veryfirstlaunch", 1);
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    prefs().SetInt("camera", 1);  // the chase view: the car's outside and its driver show
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step();
  }
  // A traffic run at `timeOfDay`, past the first-run hint.
  SceneObject& StartRun(float timeOfDay) {
    prefs().SetFloat("gametime", timeOfDay);
    prefs().SetInt("FirstStreetRacing", 5);
    auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
    links.modes->SelectTrafficMode();
    links.PressStart();
    Step(10);
    RunFor(2.0f);  // past the run's opening fade
    Ref<SceneObject> car = RunLinks::SelectedCar();
    EXPECT_TRUE(car);
    return *car;
  }
  // A camera of our own over the run's, placed in the car's space.
  Camera& Watch(SceneObject& car, Vector3 from, Vector3 at) {
    if (!watcher_) {
      SceneObject& o = scene().CreateObject("Watcher");
      watcher_ = &o.AddComponent<Camera>();
      watcher_->depth = 50;
      watcher_->farClipPlane = 600;
      watcher_->nearClipPlane = 0.1f;
    }
    Transform& t = watcher_->transform();
    t.position(car.transform().TransformPoint(from));
    t.LookAt(car.transform().TransformPoint(at));
    return *watcher_;
  }
  void Shoot(const std::string& name) {
    Step(2);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
    const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
    const std::string path =
        std::string(dir ? dir : ".") + "/" + name + "_" + std::to_string(w_) + "x" + std::to_string(h_) + ".png";
    EXPECT_TRUE(world_->SaveScreenshot(path)) << path;
  }
  // Mean colour of a small square round a screen point (px, y up).
  Color At(Vector3 screen, int r = 2) const {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(screen.y) - r; y <= static_cast<int>(screen.y) + r; ++y)
      for (int x = static_cast<int>(screen.x) - r; x <= static_cast<int>(screen.x) + r; ++x) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        sum = sum + Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
        ++n;
      }
    return n ? sum * (1.0f / static_cast<float>(n)) : sum;
  }
  // The first object of that name anywhere under `t`.
  static Transform* Deep(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
      if (c->gameObject().name() == name) return c;
      if (Transform* f = Deep(*c, name)) return f;
    }
    return nullptr;
  }
  Vector3 OnScreen(const Camera& cam, SceneObject& car, const char* part) {
    Transform* p = Deep(car.transform(), part);
    EXPECT_NE(p, nullptr) << part;
    return p ? cam.WorldToScreenPoint(p->position(), w_, h_) : Vector3{};
  }
  // Share of red pixels in the right part of the screen, beside the panel.
  float RedShare() const {
    int red = 0, all = 0;
    for (int y = h_ / 4; y < h_ * 3 / 4; y += 2)
      for (int x = w_ / 2; x < w_ * 7 / 8; x += 2, ++all) {
        const Color c = At({static_cast<float>(x), static_cast<float>(y), 0}, 0);
        if (c.r > 0.2f && c.r > 2 * c.g && c.r > 2 * c.b) ++red;
      }
    return static_cast<float>(red) / static_cast<float>(all);
  }
  Camera* watcher_ = nullptr;
  std::vector<uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

TEST_F(PlayerCarLook, AtNightTheHeadlightsLightTheRoadAndTheBrakeLightsGlow) {
  Open(1280, 720);
  if (IsSkipped() || HasFatalFailure()) return;
  SceneObject& car = StartRun(150);
  EXPECT_TRUE(PlayerLight::nightLight);
  // Rolling, then braking (held at a stop the brake would reverse).
  auto* controller = car.GetComponent<MobileCarController>();
  controller->throttlengui = true;
  RunFor(1.5f);
  controller->throttlengui = false;
  controller->brakengui = true;
  RunFor(0.25f);
  Camera& cam = Watch(car, {-2.5f, 2.2f, -7}, {0, 0.5f, 6});
  Shoot("night_lights");
  const Color tail = At(OnScreen(cam, car, "TailLightL"));
  EXPECT_GT(tail.r, 0.55f) << "a braking tail light glows";
  EXPECT_GT(tail.r, 2 * tail.g);
  // The road lit ahead of the car against the road beside it, out of the beams.
  const Color lit = At(cam.WorldToScreenPoint(car.transform().TransformPoint({0, 0.02f, 9}), w_, h_), 4);
  const Color dark = At(cam.WorldToScreenPoint(car.transform().TransformPoint({-9, 0.02f, 9}), w_, h_), 4);
  EXPECT_GT(lit.grayscale(), dark.grayscale() + 0.05f) << "the beams light the road ahead";
}

TEST_F(PlayerCarLook, TheHazardLightsBlinkAmberAtTheCorners) {
  Open(1280, 720);
  if (IsSkipped() || HasFatalFailure()) return;
  SceneObject& car = StartRun(150);
  auto* lights = car.GetComponent<PlayerLight>();
  ASSERT_NE(lights, nullptr);
  WarningIndicatorButton* hazard = scene().FindObjectOfType<WarningIndicatorButton>();
  ASSERT_NE(hazard, nullptr) << "the hazard button is on the driving interface";
  hazard->OnClick();
  Camera& cam = Watch(car, {2.5f, 1.8f, -6}, {0, 0.5f, 0});
  for (int i = 0; i < 60 && !lights->blink.indicatorBoolValue; ++i) Step();
  Shoot("hazard_lights");
  const Color lit = At(OnScreen(cam, car, "IndicatorBR"), 3);
  EXPECT_GT(lit.r, 0.6f) << "lit amber";
  EXPECT_GT(lit.r, lit.b + 0.3f);
  for (int i = 0; i < 60 && lights->blink.indicatorBoolValue; ++i) Step();
  Step(2);
  ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
  const Color dark = At(OnScreen(cam, car, "IndicatorBR"), 3);
  EXPECT_LT(dark.grayscale() + 0.1f, lit.grayscale()) << "and dark in the other half of the blink";
  hazard->OnClick();
}

TEST_F(PlayerCarLook, TheDriverSitsAtTheWheelSeenFromBehind) {
  Open(1280, 720);
  if (IsSkipped() || HasFatalFailure()) return;
  SceneObject& car = StartRun(450);
  auto* refs = car.GetComponent<PlayerCarReferences>();
  ASSERT_TRUE(refs && refs->character);
  Camera& cam = Watch(car, {-2.2f, 1.9f, -3.2f}, {-0.35f, 0.9f, 0.3f});
  Shoot("driver_chase");
  Transform* head = Deep(refs->character->transform(), "Head");
  ASSERT_NE(head, nullptr);
  const Vector3 at = cam.WorldToScreenPoint(head->position(), w_, h_);
  const Color with = At(at, 3);
  refs->character->SetActive(false);
  Step(2);
  ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
  const Color without = At(at, 3);
  const float diff = std::fabs(with.r - without.r) + std::fabs(with.g - without.g) + std::fabs(with.b - without.b);
  EXPECT_GT(diff, 0.06f) << "the driver's head shows through the glass";
}

// By day the car mirrors the sky. Seen from above, where the paint faces the eye and
// a coat's rim brightening adds nothing, the roof and bonnet still show it: bluer than
// the same paint without its sheen, and bluer rather than just lighter. The chromed
// rims read as the sky rather than as grey.
TEST_F(PlayerCarLook, ThePaintAndTheChromedRimsMirrorTheSky) {
  prefs().SetInt("graphics", 1);  // the default level: the lowest draws no reflections
  Open(1280, 720);
  if (IsSkipped() || HasFatalFailure()) return;
  SceneObject& car = StartRun(450);
  Transform* bonnet = Deep(car.transform(), "Bonnet");
  ASSERT_NE(bonnet, nullptr);
  MeshRenderer* bonnetLook = bonnet->gameObject().GetComponentInChildren<MeshRenderer>(true);
  ASSERT_NE(bonnetLook, nullptr);
  const MaterialPtr paint = bonnetLook->sharedMaterial();
  ASSERT_NE(paint, nullptr);
  time().timeScale = 0;
  Camera& cam = Watch(car, {0, 7, -1}, {0, 0, 0.3f});
  Shoot("sky_in_the_paint");
  const std::vector<uint8_t> mirrored = frame_;
  const float sheen = paint->GetFloat("_Sheen");
  paint->SetFloat("_Sheen", 0);
  Step(2);
  ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
  paint->SetFloat("_Sheen", sheen);
  // The roof and bonnet, straight under the camera.
  double red = 0, blue = 0;
  int pixels = 0;
  for (int y = h_ / 2 - 60; y < h_ / 2 + 60; ++y)
    for (int x = w_ / 2 - 60; x < w_ / 2 + 60; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
      red += mirrored[i] - frame_[i];
      blue += mirrored[i + 2] - frame_[i + 2];
      ++pixels;
    }
  RecordProperty("paint_sky_blue_gain", std::to_string(blue / pixels));
  EXPECT_GT(blue / pixels, 12.0) << "bluer with the sky in it";
  EXPECT_GT((blue - red) / pixels, 10.0) << "bluer, not just lighter";

  // The near rear wheel from beside the car.
  Transform* wheel = Deep(car.transform(), "WheelRL");
  ASSERT_NE(wheel, nullptr);
  Transform* rimPart = Deep(*wheel, "Rim");
  ASSERT_NE(rimPart, nullptr);
  const Vector3 hub = car.transform().InverseTransformPoint(rimPart->position());
  Watch(car, hub + Vector3{-3, 0.3f, 0}, hub);
  Shoot("chrome_rims");
  const Color rim = At(cam.WorldToScreenPoint(rimPart->position() + car.transform().right() * -0.12f, w_, h_), 12);
  EXPECT_GT(rim.b, rim.r + 0.06f) << "the sky in the chrome";
  time().timeScale = 1;
}

class CustomiseLook : public PlayerCarLook, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CustomiseLook, RepaintingShowsOnTheCarBesideThePanel) {
  // The starter painted light grey first, so the repaint to red is what shows.
  for (const char* channel : {"0rc", "0gc", "0bc"}) prefs().SetFloat(channel, 0.8f);
  Open(GetParam().first, GetParam().second);
  if (IsSkipped() || HasFatalFailure()) return;
  carselector* g = carselector::obj.get();
  ASSERT_NE(g, nullptr);
  MouseOrbit* orbit = scene().FindObjectOfType<MouseOrbit>();
  ASSERT_NE(orbit, nullptr);
  Camera& view = *orbit->GetComponent<Camera>();
  const Rect fitted = view.rect;
  g->customizeButton->GetComponent<Button>()->onClick.Invoke();
  Step();
  ASSERT_TRUE(g->colorPanel->activeInHierarchy());
  EXPECT_TRUE(orbit->showSide) << "the paint is shown from the side";
  RunFor(1.0f);
  Shoot("garage_customise_before");
  const float before = RedShare();
  // The body sliders: red up, green and blue down.
  for (const char* name : {"RedSlider", "GreenSlider", "BlueSlider"}) {
    Transform* t = Deep(g->colorPanel->transform(), name);
    ASSERT_NE(t, nullptr) << name;
    t->gameObject().GetComponent<Slider>()->value(std::string(name) == "RedSlider" ? 0.9f : 0.08f);
  }
  EXPECT_FLOAT_EQ(prefs().GetFloat("0rc"), 0.9f);
  RunFor(1.0f);
  Shoot("garage_customise");
  EXPECT_LT(before, 0.01f) << "the starter in its grey";
  EXPECT_GT(RedShare(), 0.03f) << "the repainted car stands beside the panel";
  // The driver page: the chosen figure stands in the car's place.
  Transform* tab = Deep(g->colorPanel->transform(), "DriverTab");
  ASSERT_NE(tab, nullptr);
  tab->gameObject().GetComponent<Button>()->onClick.Invoke();
  RunFor(0.5f);
  Shoot("garage_driver");
  EXPECT_FALSE(g->selectedGameCar->activeSelf());
  EXPECT_LT(RedShare(), 0.01f) << "the red car makes way for the figure";
  EXPECT_TRUE(orbit->showCharacter) << "the view closes in on the figure";

  // Back: the view returns beside the garage's menu and circles the car again.
  Transform* back = Deep(g->colorPanel->transform(), "Back");
  ASSERT_NE(back, nullptr);
  back->gameObject().GetComponent<Button>()->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(orbit->showSide);
  EXPECT_FALSE(orbit->showCharacter);
  EXPECT_FLOAT_EQ(view.rect.x, fitted.x);
  EXPECT_FLOAT_EQ(view.rect.y, fitted.y);
  EXPECT_FLOAT_EQ(view.rect.height, fitted.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, CustomiseLook, ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080}));

}  // namespace
}  // namespace tv
