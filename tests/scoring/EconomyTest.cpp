// Coins: converting a run's points, the bonus and the shop's three feature buttons,
// each against the in-memory store, with the balance-changed signals checked.
#include <gtest/gtest.h>

#include "car/dashboard/FlatOdometer.h"
#include "persistence/SynchronizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scoring/CheckProductAndBuy.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/GotBonus.h"
#include "scoring/ProductCheckerReference.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class EconomyTest : public test::EngineFixture {
 protected:
  // The synchroniser is created here so that each test starts with one; the test that needs none
  // destroys it.
  EconomyTest() {
    sync = &scene().CreateObject("sync").AddComponent<SynchronizationManager>();
  }
  int32_t coins() { return prefs().GetInt("lanefarer_record"); }
  // Clears the two signals so a test can see whether the next step raises them.
  void ClearSignals() {
    // The flag is static and may still be set from an earlier step or test. The request counter is
    // not reset; its present value becomes the baseline instead.
    FlatOdometer::needUpdatePoints = false;
    requestsSeen = sync->syncRequests;
  }
  // Needs the flag and exactly one new request, so a step that asks for synchronisation twice
  // fails as well. It reads sync, which must still be alive, and means something only after
  // ClearSignals.
  bool Signalled() const { return FlatOdometer::needUpdatePoints && sync->syncRequests == requestsSeen + 1; }

  SynchronizationManager* sync = nullptr;
  uint64_t requestsSeen = 0;
};


TEST_F(EconomyTest, ConversionTruncatesClearsThePointsAndSignals) {
  prefs().SetInt("lanefarer_record", 100);
  SceneObject& o = scene().CreateObject("run");
  selectedgamecar& car = o.AddComponent<selectedgamecar>();
  ConvertDistanceToRecord& convert = scene().CreateObject("convert").AddComponent<ConvertDistanceToRecord>();
  convert.selectedGameCar = &car;
  Step();
  // The component has registered itself as the shared instance by now, and the save below goes
  // through that pointer.
  ASSERT_EQ(ConvertDistanceToRecord::obj, &convert);

  car.distance = 1234.9f;
  ClearSignals();
  ConvertDistanceToRecord::obj->SaveResult();
  // The fraction is cut off, not rounded: 1234.9 pays 1234, which makes 1334. Afterwards record
  // holds the balance before the payment, value the one after it, and distance the untruncated
  // points.
  EXPECT_EQ(coins(), 100 + 1234);
  EXPECT_EQ(convert.record, 100);
  EXPECT_FLOAT_EQ(convert.distance, 1234.9f);
  EXPECT_EQ(convert.value, 1334);
  EXPECT_EQ(car.distance, 0);
  EXPECT_TRUE(Signalled());

  // Pausing twice converts once: the second pause adds only what was earned between.
  convert.SaveResult();
  EXPECT_EQ(coins(), 1334);
  car.distance = 20.5f;
  convert.SaveResult();
  // 20.5 pays 20. The 0.9 dropped by the first conversion is not carried over, or the sum of 21.4
  // would have paid 21 and given 1355.
  EXPECT_EQ(coins(), 1354);
}

TEST_F(EconomyTest, ConversionWithoutARunControllerLosesNothing) {
  prefs().SetInt("lanefarer_record", 7);
  ConvertDistanceToRecord& convert = scene().CreateObject("convert").AddComponent<ConvertDistanceToRecord>();
  ClearSignals();
  // With no run controller in the scene the balance is left as it was, neither signal is raised,
  // and the log says why.
  convert.SaveResult();
  EXPECT_EQ(coins(), 7);
  EXPECT_FALSE(Signalled());
  EXPECT_TRUE(Log::ContainsSince(logMark_, "no run controller"));
}

TEST_F(EconomyTest, ConversionWithoutASynchroniserStillPays) {
  scene().Destroy(sync->gameObject());
  // The step lets the destruction finish, so the static pointer is empty. From here on sync must
  // not be used, which is why this test checks the odometer flag alone and not Signalled().
  Step();
  ASSERT_FALSE(SynchronizationManager::obj);
  selectedgamecar& car = scene().CreateObject("run").AddComponent<selectedgamecar>();
  ConvertDistanceToRecord& convert = scene().CreateObject("convert").AddComponent<ConvertDistanceToRecord>();
  car.distance = 56.5f;
  convert.SaveResult();  // uses selectedgamecar::obj
  EXPECT_EQ(coins(), 56);
  EXPECT_TRUE(FlatOdometer::needUpdatePoints);
}

TEST_F(EconomyTest, BonusAddsTwentyThousandAndHidesItsPanel) {
  prefs().SetInt("lanefarer_record", 5);
  SceneObject& panel = scene().CreateObject("bonusPanel");
  GotBonus& bonus = panel.AddComponent<GotBonus>();
  // The panel that holds the component is also the one it hides, so the click switches off its own
  // object.
  bonus.getBonusMenu = &panel;
  ClearSignals();
  bonus.GotBonusCoins();
  EXPECT_EQ(coins(), 20005);
  EXPECT_EQ(bonus.points, 20005);
  EXPECT_TRUE(Signalled());
  EXPECT_FALSE(panel.activeSelf());
}

class ShopTest : public EconomyTest {
 protected:
  ShopTest() {
    SceneObject& canvas = scene().CreateObject("canvas");
    shop = &scene().CreateObject("shop", &canvas.transform());
    // Created inactive, so finding it active later proves that a purchase was refused.
    noMoney = &scene().CreateObject("noMoney", &canvas.transform(), false);
    ProductCheckerReference& panel = shop->AddComponent<ProductCheckerReference>();
    // The prices are set on the shop panel only; the buttons made below are its children and take
    // their own copies from it.
    panel.slowmotionPrice = 1000;
    panel.nitroPrice = 1500;
    panel.freeridePrice = 3000;
    panel.shopMenu = shop;
    panel.noMoneyMenu = noMoney;
    // Two entries are enough for the price text: the word before the number and the one after it,
    // as in "Price: 1500 coins".
    Localization::Install(engine(), TREVOLANT_TEST_DATA_DIR)
        .LoadFromString("en", "\"price\" = \"Price\"\n\"of coins\" = \"coins\"\n");
  }
  // A buy button with its "price" text and "unlocked" marker, as the scene builds it.
  CheckProductAndBuy& MakeButton(int product) {
    SceneObject& b = scene().CreateObject("buy" + std::to_string(product), &shop->transform());
    b.AddComponent<Button>();
    scene().CreateObject("price", &b.transform()).AddComponent<Text>();
    scene().CreateObject("unlocked", &b.transform());
    CheckProductAndBuy& buy = b.AddComponent<CheckProductAndBuy>();
    buy.product = product;
    return buy;
  }
  SceneObject* shop = nullptr;
  SceneObject* noMoney = nullptr;
};

TEST_F(ShopTest, LockedButtonShowsItsLocalisedPrice) {
  CheckProductAndBuy& nitro = MakeButton(1);
  // The first step runs the button's set-up; before it the price and the references are not filled
  // in.
  Step();
  EXPECT_EQ(nitro.nitroPrice, 1500) << "copied from the panel";
  EXPECT_EQ(nitro.elementPrice->text, "Price: 1500 coins");
  EXPECT_TRUE(nitro.thisButton->interactable());
  EXPECT_TRUE(nitro.price->activeSelf());
  EXPECT_FALSE(nitro.unlocked->activeSelf());
}

TEST_F(ShopTest, ABalanceEqualToThePriceBuys) {
  // Exactly the price, the edge case: 1500 - 1500 leaves 0, and the purchase must go through.
  prefs().SetInt("lanefarer_record", 1500);
  CheckProductAndBuy& nitro = MakeButton(1);
  Step();
  ClearSignals();
  nitro.OnClick();
  EXPECT_EQ(prefs().GetInt("nitro"), 1);
  EXPECT_EQ(coins(), 0);
  // record keeps the balance from before the purchase and newrecord the one after it.
  EXPECT_EQ(nitro.record, 1500);
  EXPECT_EQ(nitro.newrecord, 0);
  EXPECT_TRUE(Signalled());
  EXPECT_FALSE(nitro.thisButton->interactable()) << "owned: the button is done";
  EXPECT_FALSE(nitro.price->activeSelf());
  EXPECT_TRUE(nitro.unlocked->activeSelf());
  EXPECT_EQ(prefs().GetInt("slowmotion"), 0) << "only the product bought";
}

TEST_F(ShopTest, ShortOfCoinsShowsTheNoMoneyPanelAndWritesNothing) {
  // One coin short of the 3000 that free ride costs. The refusal must leave both the unlock and
  // the balance untouched and raise no signal.
  prefs().SetInt("lanefarer_record", 2999);
  CheckProductAndBuy& freeride = MakeButton(2);
  Step();
  ClearSignals();
  freeride.OnClick();
  EXPECT_EQ(prefs().GetInt("freeride"), 0);
  EXPECT_EQ(coins(), 2999);
  EXPECT_FALSE(Signalled());
  EXPECT_TRUE(noMoney->activeSelf());
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_TRUE(freeride.thisButton->interactable());
}

TEST_F(ShopTest, SetUpAgainPicksUpARestoredUnlock) {
  CheckProductAndBuy& slow = MakeButton(0);
  CheckProductAndBuy& nitro = MakeButton(1);
  Step();
  ASSERT_TRUE(nitro.thisButton->interactable());
  // A cloud restore writes the store and runs the set-up of the active buttons again.
  prefs().SetInt("nitro", 1);
  // Set-up runs twice to show that it can be repeated: it reads the store afresh each time, and
  // the button that is still locked keeps its price text.
  for (int i = 0; i < 2; ++i) {
    slow.Setup();
    nitro.Setup();
  }
  EXPECT_FALSE(nitro.thisButton->interactable());
  EXPECT_TRUE(nitro.unlocked->activeSelf());
  EXPECT_TRUE(slow.thisButton->interactable());
  EXPECT_EQ(slow.elementPrice->text, "Price: 1000 coins");
}

TEST_F(ShopTest, AnUnknownProductShowsAndBuysNothing) {
  prefs().SetInt("lanefarer_record", 1'000'000);
  // Product 3 lies past the three known ones. The balance covers every price, so only the unknown
  // number can be what stops the purchase.
  CheckProductAndBuy& odd = MakeButton(3);
  Step();
  odd.OnClick();
  EXPECT_EQ(coins(), 1'000'000);
  EXPECT_EQ(odd.elementPrice->text, "");
  for (const char* key : {"slowmotion", "nitro", "freeride"}) EXPECT_EQ(prefs().GetInt(key), 0) << key;
}

}  // namespace
}  // namespace tv
