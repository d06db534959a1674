// The interface pieces as the game's scene builds them: prices from the data file,
// a purchase through the button's click, and the lives counter's wiring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "car/dashboard/FlatOdometer.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "scene/hud/ShopHud.h"
#include "scoring/CheckProductAndBuy.h"
#include "scoring/PlayerCrash.h"
#include "scoring/StateAnimator.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Tests the connections made by the scene's interface builders rather than the scoring rules
// alone. Prices go from a TOML file into EconomyData, a pointer click on a built button has to
// reach the purchase code and the coin display, and the run labels and lives counter must arrive
// with their references filled in. Steps between the actions matter, since set-up and display
// updates happen there.
class HudTest : public test::EngineFixture {};

TEST_F(HudTest, PricesComeFromTheDataFileAndBadEntriesKeepTheDefault) {
  const auto dir = std::filesystem::temp_directory_path() / "trevolant_economy_test";
  std::filesystem::create_directories(dir);
  // One good entry, one negative and one of the wrong type; the last two explain the two warnings
  // expected below. The temporary stream closes at the end of this statement, so the file is
  // complete before it is loaded.
  std::ofstream(dir / "economy.toml") << "[features]\nslowmotion = 10\nnitro = -4\nfreeride = \"lots\"\n";
  const scene::EconomyData d = scene::LoadEconomyData(dir.string());
  EXPECT_EQ(d.slowmotionPrice, 10);
  EXPECT_EQ(d.nitroPrice, scene::EconomyData{}.nitroPrice);
  EXPECT_EQ(d.freeridePrice, scene::EconomyData{}.freeridePrice);
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Warning), 2u);
  std::filesystem::remove_all(dir);

  const scene::EconomyData shipped = scene::LoadEconomyData(TREVOLANT_TEST_DATA_DIR);
  // Still counted from the same mark: a total of 2 means the second load added none.
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Warning), 2u) << "the shipped file reads cleanly";
  EXPECT_GT(shipped.freeridePrice, shipped.slowmotionPrice);
}

TEST_F(HudTest, ShopButtonsBuyThroughTheirClick) {
  prefs().SetInt("lanefarer_record", 30000);
  SceneObject& canvas = scene().CreateObject("canvas");
  scene::ShopHud shop = scene::BuildShopHud(scene(), &canvas.transform(), {100, 25000, 50000});
  Step();
  auto* nitro = shop.buttons[1]->GetComponent<CheckProductAndBuy>();
  ASSERT_NE(nitro, nullptr);
  EXPECT_EQ(nitro->nitroPrice, 25000);
  // Seven digits with spaces between them: 30000 is shown as 0030000.
  EXPECT_EQ(shop.coins->GetComponent<Text>()->text, "0 0 3 0 0 0 0");
  PointerEvent click;
  shop.buttons[1]->GetComponent<Button>()->OnPointerClick(click);
  EXPECT_EQ(prefs().GetInt("nitro"), 1);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 5000);
  EXPECT_FALSE(nitro->thisButton->interactable());
  // The store already holds 5000 after the click, but the text changes only when the display is
  // stepped.
  Step();
  EXPECT_EQ(shop.coins->GetComponent<Text>()->text, "0 0 0 5 0 0 0") << "the display re-read";
  // The third button costs 50000 and only 5000 coins are left, so this click must lead to the
  // no-money panel.
  shop.buttons[2]->GetComponent<Button>()->OnPointerClick(click);
  EXPECT_TRUE(shop.noMoney->activeSelf());
  EXPECT_FALSE(shop.shop->activeSelf());
}

TEST_F(HudTest, LivesAndLabelsAreWiredToTheRun) {
  SceneObject& canvas = scene().CreateObject("canvas");
  selectedgamecar& run = scene().CreateObject("run").AddComponent<selectedgamecar>();
  run.distanceOn = false;
  scene::BuildRunScoreLabels(scene(), &canvas.transform(), run);
  PlayerCrash& crash = scene::BuildLives(scene(), &canvas.transform(), run, 3);
  Step();
  ASSERT_TRUE(run.leftScores && run.rightScores && run.distanceNGUIlable);
  run.RightScores(42);
  EXPECT_EQ(run.scoresRightLable->GetComponent<Text>()->text, "42");
  EXPECT_EQ(run.rightScores->alpha, 1);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("Idle"));
  // The checks fall 0.5 s and 1.7 s after the trigger, so the blink must last longer than the
  // first and end before the second.
  crash.blinkingAnimator->SetTrigger("blink");
  RunFor(0.5f);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("blink"));
  RunFor(1.2f);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("Idle")) << "the blink has a set length";
  EXPECT_FALSE(crash.gameOverPanel->activeSelf());
}

}  // namespace
}  // namespace tv
