// The interface pieces as the game's scene builds them: prices from the data file,
// a purchase through the button's click, and the lives counter's wiring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "car/dashboard/FlatOdometer.h"
#include "car/dashboard/OdometerDrums.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "scene/hud/ShopHud.h"
#include "scoring/CheckProductAndBuy.h"
#include "scoring/PlayerCrash.h"
#include "scoring/StateAnimator.h"
#include "scoring/selectedgamecar.h"
#include "run/Progress.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class HudTest : public test::EngineFixture {};

TEST_F(HudTest, PricesComeFromTheDataFileAndBadEntriesKeepTheDefault) {
  const auto dir = std::filesystem::temp_directory_path() / "trevolant_economy_test";
  std::filesystem::create_directories(dir);
  // One good value, one negative and one of the wrong type. The temporary stream closes at the end
  // of this statement, so the file is complete before it is loaded.
  std::ofstream(dir / "economy.toml") << "[features]\nslowmotion = 10\nnitro = -4\nfreeride = \"lots\"\n";
  const scene::EconomyData d = scene::LoadEconomyData(dir.string());
  EXPECT_EQ(d.slowmotionPrice, 10);
  // Compared with a default-constructed EconomyData, so the test holds when the default prices
  // change. Each of the two bad entries gives one warning, and neither spoils the good one.
  EXPECT_EQ(d.nitroPrice, scene::EconomyData{}.nitroPrice);
  EXPECT_EQ(d.freeridePrice, scene::EconomyData{}.freeridePrice);
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Warning), 2u);
  std::filesystem::remove_all(dir);

  const scene::EconomyData shipped = scene::LoadEconomyData(TREVOLANT_TEST_DATA_DIR);
  // The count runs from the same mark as before, so a total still at 2 means this load added none.
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Warning), 2u) << "the shipped file reads cleanly";
  EXPECT_GT(shipped.freeridePrice, shipped.slowmotionPrice);
}

TEST_F(HudTest, ShopButtonsBuyThroughTheirClick) {
  prefs().SetInt("lanefarer_record", 30000);
  SceneObject& canvas = scene().CreateObject("canvas");
  // The prices come in product order: slow motion, nitro, free ride. The balance of 30000 covers
  // nitro once, and the 5000 left do not cover free ride.
  scene::ShopHud shop = scene::BuildShopHud(scene(), &canvas.transform(), {100, 25000, 50000});
  Step();
  auto* nitro = shop.buttons[1]->GetComponent<CheckProductAndBuy>();
  ASSERT_NE(nitro, nullptr);
  EXPECT_EQ(nitro->nitroPrice, 25000);
  // The balance is padded to seven digits, so 30000 reads 0030000.
  EXPECT_EQ(shop.coins->GetComponent<Text>()->text, "0 0 3 0 0 0 0");
  PointerEvent click;
  // The click goes through the Button and not straight to the component, so the test also covers
  // the link between them.
  shop.buttons[1]->GetComponent<Button>()->OnPointerClick(click);
  EXPECT_EQ(prefs().GetInt("nitro"), 1);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 5000);
  EXPECT_FALSE(nitro->thisButton->interactable());
  Step();
  EXPECT_EQ(shop.coins->GetComponent<Text>()->text, "0 0 0 5 0 0 0") << "the display re-read";
  shop.buttons[2]->GetComponent<Button>()->OnPointerClick(click);
  EXPECT_TRUE(shop.noMoney->activeSelf());
  EXPECT_FALSE(shop.shop->activeSelf());
}

TEST_F(HudTest, CoinDrumsShowTheBalanceInGroupsOfThreeAndRollToANewOne) {
  prefs().SetInt("lanefarer_record", 1234567);
  SceneObject& canvas = scene().CreateObject("canvas");
  // The canvas and the anchored slot give the drums real screen rectangles, which the gap checks
  // below measure.
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  SceneObject& slot = scene().CreateObject("slot", &canvas.transform());
  slot.AddComponent<RectTransform>().SetAnchors({0.3f, 0.66f}, {0.7f, 0.78f});
  SceneObject& display = scene::BuildCoinDisplay(scene(), &slot.transform());
  OdometerDrums& face = *display.GetComponent<OdometerDrums>();
  Step();
  // Joins the digits of the open windows from left to right. It reads the digit now in place, not
  // the one rolling in, so a roll shows the old value until it ends.
  auto shown = [&] {
    std::string digits;
    for (const OdometerDrums::Drum& d : face.drums)
      if (d.window->activeSelf()) digits += d.digit->text;
    return digits;
  };
  // A drum counts as rolling while its window is open and its incoming digit is active.
  auto rolling = [&] {
    int n = 0;
    for (const OdometerDrums::Drum& d : face.drums) n += d.window->activeSelf() && d.incoming->gameObject().activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), "1234567");
  EXPECT_FALSE(display.GetComponent<Text>()->enabled()) << "the drums stand in for the plain digits";
  // The gap at i lies between the right edge of drum i and the left edge of the next one.
  auto window = [&](size_t i) { return face.drums[i].window->GetComponent<RectTransform>()->screenRect(); };
  auto gap = [&](size_t i) { return window(i + 1).xMin() - window(i).xMax(); };
  // There are ten drums, filled from the right, so seven digits use drums 3 to 9. Gap 3 parts the
  // 1 from the 234 and gap 6 the 234 from the 567; both must be more than twice as wide as a gap
  // inside a group.
  EXPECT_GT(gap(3), 2 * gap(4)) << "1 | 234 | 567";
  EXPECT_GT(gap(6), 2 * gap(7));
  EXPECT_NEAR(gap(4), gap(5), 0.5f);
  EXPECT_LT(face.coinIcon->GetComponent<RectTransform>()->screenRect().xMax(), window(3).xMin());

  // Earned in a paused run: the drums roll on real time, only the changed ones.
  time().timeScale = 0;
  // 1234567 + 3 = 1234570, so only the last two digits change.
  Progress(prefs()).AddCoins(3);
  Step();
  EXPECT_EQ(rolling(), 2) << "6 -> 7 and 7 -> 0";
  EXPECT_EQ(shown(), "1234567") << "the old digits roll out first";
  RunFor(0.5f);
  EXPECT_EQ(shown(), "1234570");
  EXPECT_EQ(rolling(), 0);

  // A balance with more digits opens more drums; the plain text takes over beyond them.
  prefs().SetInt("lanefarer_record", 2000000000);
  // Writing to the store does not tell the display anything, so the flag is raised by hand to make
  // it read the balance again.
  FlatOdometer::needUpdatePoints = true;
  RunFor(0.5f);
  EXPECT_EQ(shown(), "2000000000");
  // Short numbers are padded to seven digits. An empty result means that the drums cannot show the
  // number.
  EXPECT_EQ(OdometerDrums::DrumDigits(42, 10), "0000042");
  EXPECT_EQ(OdometerDrums::DrumDigits(12345678901LL, 10), "") << "more digits than drums";
  EXPECT_EQ(OdometerDrums::DrumDigits(-5, 10), "") << "a sign has no drum";
}

TEST_F(HudTest, LivesAndLabelsAreWiredToTheRun) {
  SceneObject& canvas = scene().CreateObject("canvas");
  selectedgamecar& run = scene().CreateObject("run").AddComponent<selectedgamecar>();
  run.distanceOn = false;
  scene::BuildRunScoreLabels(scene(), &canvas.transform(), run);
  PlayerCrash& crash = scene::BuildLives(scene(), &canvas.transform(), run, 3);
  Step();
  ASSERT_TRUE(run.leftScores && run.rightScores && run.distanceNGUIlable);
  // One call has to fill the label and make it fully opaque.
  run.RightScores(42);
  EXPECT_EQ(run.scoresRightLable->GetComponent<Text>()->text, "42");
  EXPECT_EQ(run.rightScores->alpha, 1);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("Idle"));
  crash.blinkingAnimator->SetTrigger("blink");
  RunFor(0.5f);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("blink"));
  // By now 1.7 s have passed since the trigger, so the blink has ended by itself with no second
  // trigger.
  RunFor(1.2f);
  EXPECT_TRUE(crash.blinkingAnimator->IsInState("Idle")) << "the blink has a set length";
  EXPECT_FALSE(crash.gameOverPanel->activeSelf());
}

}  // namespace
}  // namespace tv
