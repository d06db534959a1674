// The menu and the game-over panel as the real renderer draws them, on a desktop
// window and a phone held sideways: the chosen mode is drawn in the selection colour
// and the other mode is not, button corners are rounded (the screen shows past
// them), the track arrows are drawn chevrons, and Retry is the way-forward colour.
// The frames are written to $TREVOLANT_SHOT_DIR when it is set.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/TrackPreviews.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "support/DrawingWindow.h"
#include "tools/Autopilot.h"

namespace tv::test {
namespace {

struct Size {
  int w, h;
};

class ScreensThemeRender : public DrawingFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    OpenWindow(GetParam().w, GetParam().h);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    engine().SetSceneBuilder([](Scene& s) {
      scene::BuildGameScene(s, {TREVOLANT_DATA_DIR});
      s.CreateObject("Autopilot").AddComponent<Autopilot>();  // closes the first run's hint
    });
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    prefs().SetInt("veryfirstlaunch", 1);
    prefs().SetInt("gameMode", 2);  // drift chosen on an earlier launch
    engine().LoadSceneNow();
    Step(3);
  }
  Color Pixel(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, w_ - 1), py = std::clamp(static_cast<int>(y), 0, h_ - 1);
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w_) + static_cast<size_t>(px)) * 4;
    return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
  }
  void Draw(const char* shot) {
    Step(1);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
    if (const char* dir = std::getenv("TREVOLANT_SHOT_DIR"))
      engine().service<RenderWorld>()->SaveScreenshot(std::string(dir) + "/" + shot + "-" + std::to_string(w_) + "x" +
                                                      std::to_string(h_) + ".png");
  }
  Rect RectOf(const char* name) {
    SceneObject* o = scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect();
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
  }
  std::vector<uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

TEST_P(ScreensThemeRender, TheMenuShowsTheChosenModeRoundedButtonsAndDrawnArrows) {
  Draw("menu");
  const Rect drift = RectOf("DriftMode"), traffic = RectOf("TrafficMode");
  const Color chosen = Pixel(drift.x + drift.width * 0.08f, drift.center().y);
  const Color other = Pixel(traffic.x + traffic.width * 0.08f, traffic.center().y);
  EXPECT_GT(chosen.b, chosen.r + 0.3f) << "the stored mode's button is in the selection blue";
  EXPECT_LT(other.b, other.r + 0.15f) << "the other mode's is grey";

  // Just inside a corner the backdrop shows; a little further in, the button's face.
  const Rect start = RectOf("Start");
  const Color face = Pixel(start.x + start.width * 0.1f, start.center().y);
  EXPECT_GT(face.r, 0.7f) << "Start is the way-forward orange";
  EXPECT_FALSE(Near(Pixel(start.xMin() + 1, start.yMin() + 1), face)) << "the corner is cut";

  // The left arrow: its tip sits left of the middle at mid height, light on the grey face.
  const Rect prev = RectOf("PrevTrack");
  const float side = std::min(prev.width, prev.height) * 0.6f;  // the icon's square
  const Vector2 c = prev.center();
  const Color tip = Pixel(c.x - side * 0.16f, c.y);
  const Color notch = Pixel(c.x + side * 0.1f, c.y);  // inside the chevron's bend: face colour
  EXPECT_GT(tip.grayscale(), 0.7f) << "the chevron's tip";
  EXPECT_LT(notch.grayscale(), 0.45f) << "the face inside the bend";
}

TEST_P(ScreensThemeRender, TrackListsShowPicturesOfTheirOwnWorldsTakenOnceAndKeptOverAReload) {
  TrackPreviews::ForgetAll();
  engine().LoadSceneNow();
  Step(8);  // the drift list shows (the stored mode): its one picture is taken once the world is lit
  auto preview = [&](const char* list, size_t i) -> SceneObject* {
    SceneObject* l = scene().Find(list);
    Transform* t = l ? l->transform().Find("Preview" + std::to_string(i)) : nullptr;
    return t ? &t->gameObject() : nullptr;
  };
  auto shown = [&](const char* list, size_t i) -> Image* {
    SceneObject* p = preview(list, i);
    Transform* t = p ? p->transform().Find("Picture") : nullptr;
    Image* img = t ? t->gameObject().GetComponent<Image>() : nullptr;
    return img && t->gameObject().activeSelf() && img->sprite ? img : nullptr;
  };
  ASSERT_NE(shown("DriftTrackList", 0), nullptr) << "the drift lot's picture";
  EXPECT_EQ(scene().Find("PreviewSet"), nullptr) << "its set is taken down";

  auto* traffic = scene().Find("TrafficMode")->GetComponent<Button>();
  traffic->onClick.Invoke();
  Step(16);  // the list settles, then one picture every other frame
  // Each world's picture is its own: average colours of the traffic tracks differ, and
  // none is one flat colour.
  std::vector<Color> means;
  for (size_t i = 0; preview("TrackList", i); ++i) {
    Image* img = shown("TrackList", i);
    ASSERT_NE(img, nullptr) << "traffic track " << i;
    const Texture& t = *img->sprite;
    Color mean{0, 0, 0, 0};
    float spread = 0;
    const Color first = t.GetPixel(t.width() / 2, t.height() - 2);  // sky
    for (int y = 0; y < t.height(); y += 4)
      for (int x = 0; x < t.width(); x += 4) {
        const Color c = t.GetPixel(x, y);
        mean = mean + c * (16.0f / static_cast<float>(t.width() * t.height()));
        spread = std::max(spread, std::abs(c.grayscale() - first.grayscale()));
      }
    EXPECT_GT(spread, 0.2f) << "track " << i << ": sky and road, not a flat picture";
    means.push_back(mean);
  }
  EXPECT_GE(means.size(), 3u);
  for (size_t i = 0; i < means.size(); ++i)
    for (size_t j = i + 1; j < means.size(); ++j)
      EXPECT_GT(std::abs(means[i].r - means[j].r) + std::abs(means[i].g - means[j].g) + std::abs(means[i].b - means[j].b),
                0.03f)
          << "tracks " << i << " and " << j << " look different";
  Draw("menu-track-picture");
  SceneObject* first = preview("TrackList", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->GetComponent<Image>()->enabled()) << "the plain bands under the picture are not drawn as well";
  const Rect r = first->GetComponent<RectTransform>()->screenRect();
  const Image& img = *shown("TrackList", 0);
  const Rect uv = img.uvRect;
  const Color onScreen = Pixel(r.center().x, r.yMin() + r.height * 0.3f);
  EXPECT_TRUE(Near(onScreen, img.sprite->Sample(uv.center().x, uv.y + 0.3f * uv.height))) << "the screen shows the picture";
  // Cropped to the preview's shape on every screen, never stretched.
  EXPECT_NEAR(uv.width * static_cast<float>(img.sprite->width()) / (uv.height * static_cast<float>(img.sprite->height())),
              r.width / r.height, 0.02f * r.width / r.height);

  // After a reload (a run and back) the kept pictures show at once; nothing is set up.
  engine().LoadSceneNow();
  Step(1);
  EXPECT_NE(shown("TrackList", 0), nullptr);
  EXPECT_EQ(scene().Find("PreviewSet"), nullptr);
}

TEST_P(ScreensThemeRender, TheGameOverPanelOffersRetryInTheWayForwardColour) {
  prefs().SetInt("gameMode", 0);
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.PressStart();
  Step(5);
  PlayerCrash* crash = scene().FindObjectOfType<PlayerCrash>();
  ASSERT_NE(crash, nullptr);
  crash->freeride = false;
  crash->lifes = 0;
  RunFor(1.5f);
  Draw("game-over");
  const Rect retry = RectOf("Retry"), back = RectOf("BackToMenu");
  const Color r = Pixel(retry.x + retry.width * 0.08f, retry.center().y);
  const Color b = Pixel(back.x + back.width * 0.08f, back.center().y);
  EXPECT_GT(r.r, 0.7f) << "Retry is orange";
  EXPECT_GT(r.r, r.b + 0.4f);
  EXPECT_LT(b.r, 0.45f) << "Main menu is grey";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensThemeRender, ::testing::Values(Size{1280, 720}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace tv::test
