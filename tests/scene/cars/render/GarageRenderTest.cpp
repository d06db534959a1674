// The garage as the player sees it: the car on show, in its paint, fills the middle
// of the garage camera's view and stands on the floor.
#include <SDL.h>

#include <cstdlib>

#include "garage/carselector.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/text/Localization.h"
#include "platform/physics/Physics.h"
#include "platform/window/Window.h"
#include "scene/garage/BuildGarage.h"
#include "support/DrawingWindow.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

class GarageRender : public test::DrawingFixture {
 protected:
  static constexpr int kW = 480, kH = 320;
  void SetUp() override {
    static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoHeld;
    OpenWindow(kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    world_->settings().fog = false;
    InstallPhysics(engine());
    Localization::Install(engine(), TREVOLANT_DATA_DIR);
  }
  Color Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
  }
  void Draw() {
    Step(1);
    ASSERT_TRUE(gl_->ReadLastFrame(frame_, w_, h_));
    if (const char* out = std::getenv("TREVOLANT_GARAGE_SHOT")) engine().service<RenderWorld>()->SaveScreenshot(out);
  }
  // Share of pixels in the box whose colour is the paint's hue (red well above green and blue).
  float RedShare(int x0, int y0, int x1, int y1) const {
    int red = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) {
        const Color c = Pixel(x, y);
        if (c.r > 0.15f && c.r > 2 * c.g && c.r > 2 * c.b) ++red;
      }
    return static_cast<float>(red) / static_cast<float>(all);
  }

  std::vector<uint8_t> frame_;
  int w_ = 0, h_ = 0;
};

TEST_F(GarageRender, TheStarterFillsTheMiddleOfTheViewInItsPaint) {
  scene::GarageData data = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
  data.stage.turnSpeed = 0;
  scene::Garage g = scene::BuildGarage(scene(), data);
  g.selector->gameObject().SetActive(true);
  // The starter painted red, as the colour controls store it.
  prefs().SetFloat("0rc", 0.85f);
  prefs().SetFloat("0gc", 0.1f);
  prefs().SetFloat("0bc", 0.08f);
  g.selector->CreateSelectedCar();
  RunFor(1.0f);
  Draw();
  ASSERT_EQ(w_, kW);
  // The garage's part of the screen is right of the menu column (0.48 to 1 of the width).
  const float middle = RedShare(kW * 64 / 100, kH * 3 / 8, kW * 84 / 100, kH * 5 / 8);
  const float corners = RedShare(0, 0, kW / 8, kH / 8) + RedShare(kW * 7 / 8, kH * 7 / 8, kW, kH);
  // Not all of the body reads as plain red: its coat mirrors the showroom's sky.
  EXPECT_GT(middle, 0.2f) << "the painted body is in the middle of the garage's part";
  EXPECT_LT(corners, 0.01f) << "and not all over it";
}

}  // namespace
}  // namespace tv::test
