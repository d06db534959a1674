// The cloud save panel as the player sees it, on a desktop window and a phone held
// sideways: the panel covers the middle, the phrase to type shows in the accent
// colour inside it, and the menu's button that opens it is on screen.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "flow/settings/SettingsNavigator.h"
#include "persistence/CheckDelete.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "scene/menus/MenuWidgets.h"
#include "support/DrawingWindow.h"

namespace tv::test {
namespace {

struct Size {
  int w, h;
};

class CloudPanelRender : public DrawingFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    OpenWindow(GetParam().w, GetParam().h);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    // Consent was answered and the bonus taken on an earlier launch: no pop-up covers the screens.
    prefs().SetInt("veryfirstlaunch", 1);
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    engine().LoadSceneNow();
    Step(3);
  }
  Color Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
  }
  void Draw(const char* shot) {
    Step(1);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
    if (const char* dir = std::getenv("TREVOLANT_CLOUD_SHOTS"))
      engine().service<RenderWorld>()->SaveScreenshot(std::string(dir) + "/" + shot + "-" + std::to_string(w_) + "x" +
                                                      std::to_string(h_) + ".png");
  }
  // Share of the box (fractions of the frame, y up) in the accent colour.
  float AccentShare(float x0, float y0, float x1, float y1) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * h_); y < static_cast<int>(y1 * h_); ++y)
      for (int x = static_cast<int>(x0 * w_); x < static_cast<int>(x1 * w_); ++x, ++all) {
        const Color c = Pixel(x, y);
        if (c.r > 0.7f && c.g > 0.35f && c.g < 0.7f && c.b < 0.25f) ++hits;
      }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
  }
  std::vector<uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

TEST_P(CloudPanelRender, ThePanelShowsThePhraseOverTheMenu) {
  // The button sits on the settings screen.
  scene().FindObjectOfType<SettingsNavigator>(true)->gameObject().SetActive(true);
  Step(1);
  SceneObject* open = scene().Find("CloudSave");
  ASSERT_NE(open, nullptr);
  Draw("menu");
  open->GetComponent<Button>()->onClick.Invoke();
  Step(2);
  ASSERT_NE(scene().FindObjectOfType<CheckDelete>(), nullptr);
  Draw("cloud-panel");
  // Rows count from the bottom of the frame. The panel's middle is its own dark colour.
  const Color middle = Pixel(w_ / 2, static_cast<int>(h_ * 0.47f));
  EXPECT_LT(middle.r, 0.2f);
  EXPECT_LT(middle.g, 0.2f);
  // The phrase row (the panel's 0.6..0.76, i.e. the frame's 0.56..0.66) carries accent text.
  EXPECT_GT(AccentShare(0.3f, 0.56f, 0.7f, 0.66f), 0.02f);
  // Outside the panel only the backdrop: no accent text beside it.
  EXPECT_LT(AccentShare(0.02f, 0.56f, 0.18f, 0.66f), 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CloudPanelRender, ::testing::Values(Size{1280, 720}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace tv::test
