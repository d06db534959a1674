// The game's own GL objects over runs and scene loads: back in the menu after each run,
// the same textures, buffers, vertex arrays, framebuffers and programs are alive as
// after the one before, so a long session's memory cannot grow through them.
// Skips without a display.
#include <gtest/gtest.h>

#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/gl/GlResources.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "support/DrawingWindow.h"

namespace tv {
namespace {

std::string Describe(const GlObjectCounts& c) {
  std::string out;
  for (int k = 0; k < kGlObjectKinds; ++k)
    out += std::string(GlObjectName(static_cast<GlObject>(k))) + " " + std::to_string(c.live[k]) + "  ";
  return out;
}

class GlObjectsTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    OpenWindow(640, 360);
    if (IsSkipped() || HasFatalFailure()) return;
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    prefs().SetInt("veryfirstlaunch", 1);
    prefs().SetInt("FirstStreetRacing", 3);
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
  }
  // A traffic run of a few seconds from a fresh load of the game scene, then back to
  // the menu by a load of its own, long enough for the renderer to free what the run
  // left (it sweeps every 120 frames): the objects alive in the menu then.
  GlObjectCounts RunAndBackToTheMenu() {
    engine().LoadSceneNow();
    Step(30);
    auto* links = scene().FindObjectOfType<scene::GameSceneLinks>();
    EXPECT_NE(links, nullptr);
    if (!links) return {};
    links->modes->SelectTrafficMode();
    links->PressStart();
    Step(150);
    engine().LoadSceneNow();
    Step(250);
    return LiveGlObjects();
  }
};

TEST_F(GlObjectsTest, EachRunAndSceneLoadLeavesTheMenuWithTheObjectsItHadBefore) {
  RunAndBackToTheMenu();  // the first run makes what lives as long as the renderer (programs, caches)
  const GlObjectCounts first = RunAndBackToTheMenu();
  EXPECT_GT(first.of(GlObject::Buffer), 0);
  for (int run = 3; run <= 4; ++run) {
    const GlObjectCounts again = RunAndBackToTheMenu();
    EXPECT_EQ(again, first) << "after run " << run << ": " << Describe(again) << "\nafter run 2: " << Describe(first);
  }
}

}  // namespace
}  // namespace tv
