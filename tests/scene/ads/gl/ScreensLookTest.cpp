// The settings screen, the consent dialog and a house ad drawn by the real renderer:
// chosen values stand out, the dialogs wear the game's dark card over a shade, and the
// showcase shows a car in front of its studio backdrop; a put-off consent leaves the
// menu a clear way back to it. Skips without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/InterstitialLoad.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/Advertising.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/services/HouseAdAdapter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scene/ads/ShowcaseCar.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/menus/MenuWidgets.h"
#include "scene/menus/SettingsScreen.h"
#include "support/DrawingWindow.h"

namespace tv {
namespace {

// Puts a screen up in a real window, lets a few frames draw, then reads the last frame back and
// judges it by the colours at points taken from the controls' own screen rectangles. SetUp opens
// the window and makes the camera, Shoot fills frame_, w_ and h_, and At averages pixels out of
// them. So Shoot has to come before At, and a change on screen stays unseen until the next Shoot.
// The checks use loose thresholds on brightness and channel differences, not exact pixels.
constexpr int kWidth = 1280, kHeight = 720;

class ScreensLookTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    OpenWindow(kWidth, kHeight);
    // A skip or a fatal assertion leaves just the function it stands in, so SetUp has to ask for
    // both itself before it goes on without a window.
    if (IsSkipped() || HasFatalFailure()) return;
    UiSystem::Install(engine());
    SceneObject& cam = scene().CreateObject("Main Camera");
    cam.AddComponent<Camera>();
  }
  // The frames stepped first let a change made just before the call reach the picture. A failed
  // read ends Shoot alone: the test is marked failed but its later lines still run.
  void Shoot(const std::string& name) {
    Step(3);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
    // With the variable unset the pictures go to the working directory, for example
    // ./terms_dialog.png.
    const char* dir = std::getenv("TREVOLANT_SHOT_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + name + ".png";
    EXPECT_TRUE(world_->SaveScreenshot(path)) << path;
  }
  // Mean colour around a point in pixels (origin bottom-left, as the frame is read).
  Color At(Vector2 p, int r = 3) const {
    Color sum{0, 0, 0, 0};
    int n = 0;
    // The square has 2r + 1 pixels a side: 49 pixels for the default r of 3, 169 for r = 6.
    for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
      for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
        // Pixels off the frame are neither added nor counted, so near an edge the mean is of what
        // remains: 16 pixels around the corner (0, 0) with r = 3.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        // Rows run from the bottom, four bytes to a pixel: in a frame 1280 wide, pixel (2, 1)
        // starts at (1280 + 2) * 4 = 5128.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        sum = sum + Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
        ++n;
      }
    // A point wholly off the frame, or a frame never read, gives zero in all four channels instead
    // of a division by zero.
    return n ? sum * (1.0f / static_cast<float>(n)) : sum;
  }
  // A point inside a control, off its centred caption.
  static Vector2 Inside(const Selectable& s) {
    const Rect r = s.GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width * 0.08f, r.y + r.height * 0.5f};
  }
  std::vector<uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

TEST_F(ScreensLookTest, SettingsScreenMarksTheChosenValues) {
  // Stored before the screen is built, so the row finds it whenever it reads it. The value 2 is
  // also the index of the button checked below.
  prefs().SetInt("graphics", 2);
  scene::SettingsScreen screen = scene::BuildSettingsScreen(scene(), {});
  screen.root->SetActive(true);
  Shoot("settings_screen");
  const auto* row = screen.FindRow("graphics");
  ASSERT_NE(row, nullptr);
  const Color chosen = At(Inside(*row->buttons[2])), other = At(Inside(*row->buttons[0]));
  EXPECT_GT(chosen.r, 0.7f) << "the stored level's button is orange";
  // Red alone would let white pass as well; the gap to blue rules it out, as white has a gap of 0.
  EXPECT_GT(chosen.r, chosen.b + 0.4f);
  EXPECT_LT(other.r, 0.4f) << "the others are grey";
  EXPECT_LT(At({kWidth * 0.5f, 6}).grayscale(), 0.1f) << "the screen's dark backdrop covers the frame";
}

TEST_F(ScreensLookTest, TermsAndConsentDialogsWearTheGamesPanelLook) {
  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  dialogs.style = scene::MenuDialogStyle();
  dialogs.ShowTermsOfService("https://example.org/terms", "https://example.org/privacy", {});
  Shoot("terms_dialog");
  // Adds up the differences of the three channels and leaves alpha out: 0.02 off in each makes
  // 0.06 and passes, 0.03 in each makes 0.09 and fails.
  auto near = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.08f; };
  const Color panel = scene::menu_colors::kPanel;
  EXPECT_TRUE(near(At({kWidth * 0.5f, kHeight * 0.5f}), panel)) << "the game's dark card, not a white one";
  const Rect accept = dialogs.current().accept->GetComponent<RectTransform>()->screenRect();
  // Three pixels above the lower edge, so the sampled square stays inside the button and below its
  // caption.
  const Color answer = At({accept.center().x, accept.yMin() + 3});
  EXPECT_GT(answer.r, answer.b + 0.4f) << "its answer is the game's orange button";
  EXPECT_LT(At({12, 12}).grayscale(), 0.3f) << "the shade around it";

  dialogs.ShowConsent({{"Ads", "ads_personalisation", "ads_personalisation_text", true}});
  Shoot("consent_dialog");
  EXPECT_TRUE(near(At({kWidth * 0.5f, kHeight * 0.4f}), panel));
  const Ref<Toggle>& toggle = dialogs.current().toggles.at(0);
  const Rect r = toggle->GetComponent<RectTransform>()->screenRect();
  float orange = -1;  // the most orange of the box's pixels, wherever the tick's strokes run
  // Tries about 17 points each way and keeps the most orange. Each sample is already a mean of 49
  // pixels, which thins out a narrow stroke.
  for (float u = 0.1f; u < 0.95f; u += 0.05f)
    for (float v = 0.1f; v < 0.95f; v += 0.05f) {
      const Color c = At({r.x + u * r.width, r.y + v * r.height});
      orange = std::fmax(orange, c.r - c.b);
    }
  EXPECT_GT(orange, 0.4f) << "the toggle is on: its tick shows in the game's orange";
}

TEST_F(ScreensLookTest, HouseAdShowsAGarageCarInItsStudio) {
  const std::vector<scene::PlayerCarSpec> cars = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars").cars;
  ASSERT_FALSE(cars.empty());
  HouseAdSettings s;
  s.showcases = 1;
  // The builder holds cars by reference, so the list must stay alive and unchanged while the ad
  // can still build a showcase. It ignores the index and shows the first car.
  s.buildShowcase = [&](Scene& sc, Transform& parent, int) -> SceneObject& { return scene::BuildShowcaseCar(sc, parent, cars[0]); };
  AdvertisingService& ads = AdvertisingService::Of(engine());
  ads.AddAdapter(std::make_unique<HouseAdAdapter>(s));
  ads.Initialize({});
  auto ad = ads.CreateRewardedAd("house-rewarded");
  ad->Load({});
  Step(2);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  RunFor(2);
  Shoot("house_ad");
  const Color backdrop = At({40, kHeight * 0.5f});
  const Color middle = At({kWidth * 0.5f, kHeight * 0.45f}, 6);
  EXPECT_LT(backdrop.grayscale(), 0.12f) << "the studio's dark backdrop";
  // The absolute difference lets the car be lighter or darker than the backdrop.
  EXPECT_GT(std::abs(middle.grayscale() - backdrop.grayscale()), 0.08f) << "the car stands in the middle";
}

TEST_F(ScreensLookTest, CrashScreenOffersTheRepairVideoBesideItsOtherButton) {
  InstallPhysics(engine());
  InstallAudio(engine(), AudioBackendKind::Null);
  prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);  // consent answered on an earlier launch
  prefs().SetInt("FirstStart", 1);
  prefs().SetInt("FirstStreetRacing", 3);       // the hint has been seen
  prefs().SetInt("veryfirstlaunch", 1);         // and the first-launch bonus
  engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
  engine().LoadSceneNow();
  Step(3);
  ASSERT_TRUE(InterstitialLoad::RewardedIsLoaded);
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  PlayerCrash& crash = *scene().FindObjectOfType<PlayerCrash>(true);
  // Taking the lives away stands in for a collision; PlayerCrash picks it up in the frames that
  // follow.
  crash.lifes = 0;
  RunFor(2);  // past the driver's view fading in at the start
  Shoot("crash_screen");
  // A button that is not found leaves its rectangle as constructed, which the width checks below
  // catch.
  Rect repair, back;
  for (Button* b : crash.gameOverPanel->GetComponentsInChildren<Button>()) {
    if (b->gameObject().name() == "RepairVideo") repair = b->GetComponent<RectTransform>()->screenRect();
    if (b->gameObject().name() == "BackToMenu") back = b->GetComponent<RectTransform>()->screenRect();
  }
  ASSERT_GT(repair.width, 0) << "the repair button shows";
  ASSERT_GT(back.width, 0);
  // Compares heights alone: one button must lie wholly above the other. Touching edges pass; two
  // side by side at one height would fail.
  EXPECT_TRUE(repair.yMin() >= back.yMax() || repair.yMax() <= back.yMin()) << "the two buttons do not overlap";
  const Color c = At({repair.x + repair.width * 0.05f, repair.y + repair.height * 0.5f});
  EXPECT_GT(c.r, 0.7f) << "the repair button is drawn in the way-forward colour";
}

TEST_F(ScreensLookTest, APutOffConsentLeavesTheMenuItsWayBackClearOfTheOtherButtons) {
  InstallPhysics(engine());
  InstallAudio(engine(), AudioBackendKind::Null);
  // The consent preference is left unset here, unlike in the crash test, so the consent dialog
  // comes up over the menu.
  prefs().SetInt("veryfirstlaunch", 1);  // no first-launch bonus over the menu
  engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
  engine().LoadSceneNow();
  Step(3);
  Button* later = nullptr;
  for (Button* b : scene().FindObjectsOfType<Button>())
    if (b->gameObject().name() == "CloseConsent") later = b;
  ASSERT_NE(later, nullptr);
  later->onClick.Invoke();
  Shoot("consent_put_off");
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  Rect ask;
  std::vector<std::pair<std::string, Rect>> others;
  for (Button* b : links.mainMenu->GetComponentsInChildren<Button>()) {
    const Rect r = b->GetComponent<RectTransform>()->screenRect();
    if (b->gameObject().name() == "PrivacyChoices")
      ask = r;
    else
      others.emplace_back(b->gameObject().name(), r);
  }
  ASSERT_GT(ask.width, 0) << "the menu asks again";
  // Two rectangles overlap when their spans cross both sideways and in height. The comparisons are
  // strict, so buttons that share an edge pass.
  for (const auto& [name, r] : others)
    EXPECT_FALSE(ask.xMin() < r.xMax() && r.xMin() < ask.xMax() && ask.yMin() < r.yMax() && r.yMin() < ask.yMax()) << name;
  EXPECT_GT(At({ask.x + ask.width * 0.05f, ask.y + ask.height * 0.5f}).grayscale(), 0.15f) << "the shade went with the panel";
}

}  // namespace
}  // namespace tv
