// The garage: set-up, the car on show, browsing, buying and selecting, the buttons.
#include <cmath>

#include "GarageFixture.h"
#include "car/dashboard/FlatOdometer.h"
#include "garage/GarageKeys.h"
#include "platform/physics/RigidBody.h"
#include "run/DevMode.h"

namespace tv::test {
namespace {

using Garage = GarageFixture;

// Starts from an empty store. Set-up writes the place of the car on show but not the selected car,
// so later reads of "selectedcar" can still tell a player who never chose from one who did.
TEST_F(Garage, FirstLaunchShowsTheFreeCarInDefaultLooksWithOnlyCustomise) {
  carselector& g = OpenGarage();
  ASSERT_TRUE(g.selectedGameCar);
  EXPECT_EQ(g.selectedGameCar->name(), "Alpha");
  EXPECT_EQ(carselector::obj.get(), &g);
  EXPECT_EQ(g.currentCar, 0);
  EXPECT_EQ(Label(g.carName), "1/3");
  EXPECT_EQ(g.wheelsName->text, "0/100");
  ExpectColor(EntryById(g, 0).material->color(), {0.9f, 0.9f, 0.9f, 1}, "body");
  ExpectColor(g.windowsMaterial->color(), {0, 0, 0, 0.3f}, "windows");
  ExpectColor(g.wheelMaterial->color(), {1, 1, 1, 1}, "wheels");
  ExpectColor(g.wheelMaterial->GetColor("_SpecColor"), {0.7f, 0.7f, 0.7f, 0.7f}, "wheel shine");
  ExpectColor(g.selectedGameCar->GetComponent<PlayerLight>()->headLightsColorCorrector, Color::white(), "lights");
  EXPECT_FALSE(g.buyButton->activeSelf());
  EXPECT_FALSE(g.selectButton->activeSelf());
  EXPECT_TRUE(g.customizeButton->activeSelf());
  EXPECT_FALSE(g.priceGO->activeSelf());
  EXPECT_FALSE(g.wheelColor->activeSelf());
  EXPECT_TRUE(g.garage->activeSelf());
  // The fallback of -1 tells a stored 0 from a missing key, which matters here because 0 is the
  // expected value.
  EXPECT_EQ(prefs().GetInt("currentcar", -1), 0);
  EXPECT_FALSE(prefs().HasKey("selectedcar")) << "showing a car selects nothing";
}

// Each car shows its own paint until the player stores one; a stored channel wins,
// the absent ones keep the car's own.
TEST_F(Garage, ACarShowsItsOwnPaintUntilThePlayerPaintsIt) {
  // This garage is still switched off, so the entries can be changed before the set-up reads them.
  // The set-up runs when the test switches the object on.
  carselector& g = MakeGarage();
  EntryById(g, 0).paint = {0.8f, 0.1f, 0.1f, 1};
  EntryById(g, 2).paint = {0.1f, 0.2f, 0.6f, 1};
  // The key is the car's id, the channel's letter and "c" for the body. Only green is stored, so
  // Bravo's expected paint mixes its own 0.1 red and 0.6 blue with the stored 0.7.
  prefs().SetFloat("2gc", 0.7f);
  g.gameObject().SetActive(true);
  ExpectColor(EntryById(g, 0).material->color(), {0.8f, 0.1f, 0.1f, 1}, "the starter's own paint");
  g.NextCar();
  ExpectColor(EntryById(g, 2).material->color(), {0.1f, 0.7f, 0.6f, 1}, "the stored green over its own");
}

// The car on show is named, with figures worked out from its own settings, and a car
// owned but not driven says so.
TEST_F(Garage, TheCarOnShowIsNamedWithItsFiguresAndOwnedState) {
  carselector& g = MakeGarage();
  g.carTitle = Obj("Title").AddComponent<Text>();
  g.carDetails = Obj("Details").AddComponent<Text>();
  auto settings = std::make_shared<vehicle::CarSettings>();
  settings->motor.maxPower = 120;
  // Only Bravo gets settings. Alpha stays without them, which gives the case of a named car with
  // empty details.
  EntryById(g, 2).settings = settings;
  prefs().SetInt("currentcar2status", 1);  // Bravo owned, Alpha driven
  g.gameObject().SetActive(true);
  EXPECT_EQ(g.carTitle->text, "Alpha");
  EXPECT_EQ(g.carDetails->text, "") << "no settings, no figures";
  g.NextCar();
  EXPECT_EQ(g.carTitle->text, "Bravo");
  // The expected speed comes from the same calculation on the same settings, so retuning the
  // physics does not break this test. Only the rounding and the unit term are pinned.
  const vehicle::CarFigures f = vehicle::ComputeCarFigures(*settings);
  const std::string& d = g.carDetails->text;
  // No texts are loaded here, so each term shows as itself.
  EXPECT_NE(d.find("120 unit_kw"), std::string::npos) << d;
  EXPECT_NE(d.find(std::to_string(std::lround(f.topSpeedKmh)) + " unit_kmh"), std::string::npos) << d;
  EXPECT_NE(d.find("garage_zero_to_100: "), std::string::npos) << d;
  EXPECT_NE(d.find("garage_owned"), std::string::npos) << d;
  // Selecting has to rebuild the details text at once, without the car being created again.
  g.SelectCar();
  EXPECT_EQ(g.carDetails->text.find("garage_owned"), std::string::npos) << "the driven car has its own mark";
}

TEST_F(Garage, CreationPutsTheCarOnTheStageFrozenWithItsDrivingPartsOff) {
  // The store holds the car's id, while currentCar holds its place in the browsing order. For
  // Bravo these are 2 and 1, so mixing them up would show Charlie, who stands at place 2.
  prefs().SetInt("selectedcar", 2);  // Bravo, sort position 1
  prefs().SetFloat("currentcar2frontSuspensionTravelOffset", 0.05f);
  prefs().SetFloat("currentcar2rearSuspensionTravelOffset", -0.02f);
  carselector& g = OpenGarage();
  SceneObject& car = *g.selectedGameCar;
  EXPECT_EQ(car.name(), "Bravo");
  EXPECT_EQ(g.currentCar, 1);
  EXPECT_EQ(Label(g.carName), "2/3");

  // Raised by the bottom point and a third of the front-left travel in use.
  vehicle::Axles& axles = AxlesOf(g);
  const float travel = axles.wheel(0).suspensionTravel;
  EXPECT_NEAR(travel, vehicle::CarSettings{}.front.suspension.travel, 1e-6f);
  const Vector3 p = car.transform().position();
  EXPECT_NEAR(p.x, kStage.x, 1e-5f);
  // kBottom is the height of the car's lowest point relative to its origin, so subtracting it
  // rests that point on the stage. A third of the travel is then added on top.
  EXPECT_NEAR(p.y, kStage.y - kBottom + travel / 3, 1e-5f);
  EXPECT_NEAR(p.z, kStage.z, 1e-5f);
  EXPECT_EQ(car.transform().parent(), &g.garage->transform());
  EXPECT_NEAR(g.initialPosition.z, 40, 1e-5f) << "the template's own place is remembered for the run";
  EXPECT_GT(g.initialPosition.y, 0);

  // The stored offsets reach the axles, which re-apply them on the car's next step.
  EXPECT_FLOAT_EQ(axles.frontAxle.suspensionTravelOffset, 0.05f);
  EXPECT_FLOAT_EQ(axles.rearAxle.suspensionTravelOffset, -0.02f);
  // Writing the offsets is not enough by itself. This flag is what makes the axles take them up on
  // the next step.
  EXPECT_TRUE(axles.updateAxleParams);

  auto& refs = *car.GetComponent<PlayerCarReferences>();
  EXPECT_EQ(g.gameCarCamera, refs.gameCarCamera);
  EXPECT_EQ(g.hands, refs.hands);
  EXPECT_EQ(g.dashboard, refs.dashboard);
  EXPECT_EQ(g.character, refs.characterSpawnPosition);
  EXPECT_FALSE(g.hands->activeSelf());
  EXPECT_TRUE(g.character->activeSelf());
  EXPECT_FALSE(g.gameCarCamera->activeSelf());
  EXPECT_FALSE(g.dashboard->activeSelf());
  // Only sideways and lengthways movement is frozen. Height stays free, so the car can still
  // settle on its suspension.
  EXPECT_EQ(car.GetComponent<RigidBody>()->constraints(), Constraints::FreezePositionX | Constraints::FreezePositionZ);
  EXPECT_FALSE(car.GetComponent<AudioListener>()->enabled());
  EXPECT_FALSE(car.GetComponent<vehicle::SoundController>()->enabled());
  EXPECT_TRUE(car.activeSelf());

  // Re-creating removes the old car and the skid marks it left outside its tree.
  Ref<SceneObject> oldCar = g.selectedGameCar;
  Ref<SceneObject> oldMarks = car.GetComponent<vehicle::CarDynamics>()->skidmarks;
  ASSERT_TRUE(oldMarks);
  g.CreateSelectedCar();
  Step();
  EXPECT_FALSE(oldCar);
  EXPECT_FALSE(oldMarks);
  ASSERT_TRUE(g.selectedGameCar);
  EXPECT_EQ(g.selectedGameCar->name(), "Bravo");
}

TEST_F(Garage, StoredSelectedCarOutsideTheListFallsBackToTheFirstCarWithAWarning) {
  // The ids in this garage are 0, 1 and 2, so 7 matches no entry. The fallback changes the fields
  // in memory only.
  prefs().SetInt("selectedcar", 7);
  carselector& g = OpenGarage();
  ASSERT_TRUE(g.selectedGameCar);
  EXPECT_EQ(g.selectedGameCar->name(), "Alpha");
  EXPECT_EQ(g.currentCar, 0);
  EXPECT_EQ(g.selectedCar, 0);
  EXPECT_TRUE(g.customizeButton->activeSelf());
  EXPECT_GE(Log::CountSince(logMark_, LogLevel::Warning), 1u);
  EXPECT_TRUE(Log::ContainsSince(logMark_, "\"selectedcar\" = 7"));
  EXPECT_EQ(prefs().GetInt("selectedcar"), 7) << "the stored value is left for the player's data";
}

TEST_F(Garage, BrowsingWrapsBothWaysAndNeverChangesTheSelectedCar) {
  prefs().SetInt("currentcar1status", 1);
  carselector& g = OpenGarage();
  // sort is the place in the browsing order, not the id. From Alpha at place 0 the first step back
  // wraps to 2, and the second step forward wraps from 2 to 0.
  struct Step_ {
    bool next;
    int sort;
    const char* car;
    const char* label;
  };
  const Step_ walk[] = {{false, 2, "Charlie", "3/3"}, {false, 1, "Bravo", "2/3"}, {true, 2, "Charlie", "3/3"},
                        {true, 0, "Alpha", "1/3"},    {true, 1, "Bravo", "2/3"}};
  for (const Step_& s : walk) {
    // Taken again on each round, since the car on show is a new object after each step.
    Ref<SceneObject> before = g.selectedGameCar;
    s.next ? g.NextCar() : g.PrevCar();
    Step();
    EXPECT_EQ(g.currentCar, s.sort) << s.car;
    ASSERT_TRUE(g.selectedGameCar);
    EXPECT_EQ(g.selectedGameCar->name(), s.car);
    EXPECT_FALSE(before) << "the car shown before is replaced";
    EXPECT_EQ(Label(g.carName), s.label);
    EXPECT_EQ(prefs().GetInt("currentcar", -1), s.sort);
    // Status belongs to the car now shown. Charlie has id 1 at place 2, so reading the status by
    // place would wrongly mark Bravo as owned.
    EXPECT_EQ(g.carStatus, std::string(s.car) == "Charlie" ? 1 : 0) << "status of the car now shown (id 1 owned)";
    EXPECT_FALSE(prefs().HasKey("selectedcar"));
    EXPECT_EQ(g.selectedCar, 0);
  }
}

TEST_F(Garage, ButtonTableRowsInOrder) {
  carselector& g = OpenGarage();
  // sort is a place while selected is an id. In the row "owned and selected" the 1 and the 2
  // therefore both mean Bravo. Status 0 is not owned and 1 is owned. The starter counts as owned
  // even with status 0, as the first row shows.
  struct Row {
    const char* what;
    int sort, status, selected, points;
    bool buy, select, customise, panel;
    const char* price;
  };
  // Sort 1 is Bravo (id 2, 500 coins).
  const Row rows[] = {
      {"starter, selected", 0, 0, 0, 0, false, false, true, false, "untouched"},
      {"starter, another selected", 0, 1, 2, 0, false, true, false, false, "untouched"},
      {"not owned, balance covers", 1, 0, 0, 500, true, false, false, true, "Price: 500"},
      {"not owned, one coin short", 1, 0, 0, 499, false, false, false, true, "Price: 500\nNot enough coins"},
      {"owned, not selected", 1, 1, 0, 0, false, true, false, false, "untouched"},
      {"owned and selected", 1, 1, 2, 0, false, false, true, false, "untouched"},
      {"unknown status, not selected", 1, 2, 0, 900, false, false, true, false, "untouched"},
  };
  for (const Row& r : rows) {
    // A marker text that the garage would not write itself. Where it survives, the price was left
    // alone rather than rewritten with the same words.
    g.priceValue->text = "untouched";
    // The rows set the fields directly and then call the update, so states that are awkward to
    // reach by playing, such as an unknown status, can be covered too.
    g.currentCar = r.sort;
    g.carStatus = r.status;
    g.selectedCar = r.selected;
    g.points = r.points;
    g.ButtonsUpdate();
    EXPECT_EQ(g.buyButton->activeSelf(), r.buy) << r.what;
    EXPECT_EQ(g.selectButton->activeSelf(), r.select) << r.what;
    EXPECT_EQ(g.customizeButton->activeSelf(), r.customise) << r.what;
    EXPECT_EQ(g.priceGO->activeSelf(), r.panel) << r.what;
    EXPECT_EQ(g.priceValue->text, r.price) << r.what;
  }
}

TEST_F(Garage, BuyingWithTheExactPriceStoresEverythingAndSelects) {
  // Exactly the price: 500 - 500 leaves 0, so a comparison that asked for more than the price
  // would refuse this purchase.
  prefs().SetInt("lanefarer_record", 500);
  carselector& g = OpenGarage();
  g.NextCar();  // Bravo, id 2, 500 coins
  ASSERT_TRUE(g.buyButton->activeSelf());
  Ref<SceneObject> shown = g.selectedGameCar;
  // The flag is shared by the whole process. It is cleared here so that finding it set afterwards
  // can only come from the purchase.
  FlatOdometer::needUpdatePoints = false;
  g.BuyCar();
  EXPECT_EQ(prefs().GetInt("lanefarer_record", -1), 0);
  EXPECT_EQ(prefs().GetInt("currentcar2status"), 1);
  EXPECT_EQ(prefs().GetInt("selectedcar", -1), 2);
  EXPECT_EQ(g.selectedCar, 2);
  EXPECT_EQ(g.carStatus, 1);
  EXPECT_EQ(g.points, 0);
  EXPECT_TRUE(FlatOdometer::needUpdatePoints);
  EXPECT_EQ(g.selectedGameCar, shown) << "selecting keeps the car on show";
  EXPECT_FALSE(g.buyButton->activeSelf());
  EXPECT_TRUE(g.customizeButton->activeSelf());

  // More than the price of 500, so a shortage of coins cannot be what stops the second purchase.
  // Only the car's owned status can.
  prefs().SetInt("lanefarer_record", 700);
  g.BuyCar();  // a second tap that raced the buttons
  EXPECT_EQ(prefs().GetInt("lanefarer_record", -1), 700) << "an owned car is never paid twice";

  // The next set-up (a new scene) shows the bought car as the selected one.
  g.gameObject().SetActive(false);
  g.gameObject().SetActive(true);
  EXPECT_EQ(g.currentCar, 1);
  EXPECT_EQ(g.selectedGameCar->name(), "Bravo");
  EXPECT_TRUE(g.customizeButton->activeSelf());
}

TEST_F(Garage, BuyingWithoutEnoughCoinsChangesNothing) {
  prefs().SetInt("lanefarer_record", 499);
  carselector& g = OpenGarage();
  g.NextCar();
  EXPECT_FALSE(g.buyButton->activeSelf());
  EXPECT_EQ(g.priceValue->text, "Price: 500\nNot enough coins");
  // The hidden button is not the only guard. The purchase compares the balance with the price
  // itself, so a call that gets past the button leaves the store as it was.
  g.BuyCar();  // called anyway
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 499);
  EXPECT_FALSE(prefs().HasKey("currentcar2status"));
  EXPECT_FALSE(prefs().HasKey("selectedcar"));
  EXPECT_TRUE(Log::ContainsSince(logMark_, "do not cover"));
}

TEST_F(Garage, ReReadsTheBalanceWhenItChangesWhileOnScreen) {
  prefs().SetInt("lanefarer_record", 0);
  carselector& g = OpenGarage();
  g.NextCar();  // Bravo, 500 coins
  EXPECT_FALSE(g.buyButton->activeSelf());
  prefs().SetInt("lanefarer_record", 20000);  // the first-launch bonus
  // Writing the store alone does not reach the garage. The raised flag makes it read the balance
  // again on its next step and refresh the buttons and the price text.
  FlatOdometer::needUpdatePoints = true;
  Step();
  EXPECT_EQ(g.points, 20000);
  EXPECT_TRUE(g.buyButton->activeSelf());
  EXPECT_EQ(g.priceValue->text, "Price: 500");
  prefs().SetInt("lanefarer_record", 100);  // spent in the shop
  FlatOdometer::needUpdatePoints = true;
  Step();
  EXPECT_FALSE(g.buyButton->activeSelf()) << "no Buy that would then be refused";
}

TEST_F(Garage, TheCarToDriveIsTheStoredSelectedCarNotTheOneOnShow) {
  carselector& g = OpenGarage();
  g.NextCar();  // Bravo, not owned
  ASSERT_EQ(g.selectedGameCar->name(), "Bravo");
  // Nothing has been selected, so the car to drive is still the starter, and the unowned Bravo on
  // the stage has to be replaced.
  g.ShowSelectedCar();
  ASSERT_TRUE(g.selectedGameCar);
  EXPECT_EQ(g.selectedGameCar->name(), "Alpha");
  // The second call must return the very same object. Comparing names would miss a needless
  // re-creation.
  Ref<SceneObject> driven = g.selectedGameCar;
  g.ShowSelectedCar();
  EXPECT_EQ(g.selectedGameCar, driven) << "the selected car on show is kept as it is";
}

// "Your car" marks the car that Start drives, found by its id, which is not its place
// in the garage's order: browsing moves it off and back, and the driven car shown
// again after browsing has it back.
TEST_F(Garage, TheMarkFollowsTheDrivenCarByItsIdWhileBrowsing) {
  prefs().SetInt("currentcar1status", 1);
  prefs().SetInt("currentcar2status", 1);
  carselector& g = MakeGarage();
  g.selectedMark = Obj("SelectedMark");
  g.gameObject().SetActive(true);
  EXPECT_TRUE(g.selectedMark->activeSelf()) << "the starter, driven, is on show at first";
  // Bravo has id 2 at place 1, Charlie id 1 at place 2.
  for (const std::string driven : {"Bravo", "Charlie", "Alpha"}) {
    SCOPED_TRACE(driven);
    while (g.selectedGameCar->name() != driven) g.NextCar();
    g.SelectCar();
    EXPECT_TRUE(g.selectedMark->activeSelf());
    // Three steps make a full circle, so the loop passes both other cars and finishes on the
    // driven one.
    for (int step = 0; step < 3; ++step) {
      g.NextCar();
      const std::string shown = g.selectedGameCar->name();
      EXPECT_EQ(g.selectedMark->activeSelf(), shown == driven) << "on show: " << shown;
    }
    // Moves off the driven car again, so that the call below has a car to bring back and the mark
    // has to be switched on anew.
    g.NextCar();
    ASSERT_FALSE(g.selectedMark->activeSelf());
    g.ShowSelectedCar();
    EXPECT_EQ(g.selectedGameCar->name(), driven);
    EXPECT_TRUE(g.selectedMark->activeSelf()) << "back with the driven car";
  }
}

TEST_F(Garage, OwnedCarShowsSelectThenCustomiseAfterSelecting) {
  prefs().SetInt("currentcar1status", 1);
  carselector& g = OpenGarage();
  // One step back from place 0 wraps to place 2.
  g.PrevCar();  // Charlie, id 1, owned
  EXPECT_TRUE(g.selectButton->activeSelf());
  EXPECT_FALSE(g.customizeButton->activeSelf());
  Ref<SceneObject> shown = g.selectedGameCar;
  g.SelectCar();
  EXPECT_EQ(prefs().GetInt("selectedcar"), 1);
  EXPECT_FALSE(g.selectButton->activeSelf());
  EXPECT_TRUE(g.customizeButton->activeSelf());
  EXPECT_EQ(g.selectedGameCar, shown);
  // The starter is now offered for selecting again.
  g.NextCar();
  EXPECT_TRUE(g.selectButton->activeSelf());
  EXPECT_EQ(prefs().GetInt("selectedcar"), 1);
}

TEST_F(Garage, SelectedCarBySortIdSetsOnlyTheField) {
  carselector& g = OpenGarage();
  // Turns place 2 into Charlie's id 1. Neither the store nor the car on show follows, so a caller
  // that wants those changed has to do it separately.
  g.SetSelectedCarBySortID(2);
  EXPECT_EQ(g.selectedCar, 1);
  EXPECT_FALSE(prefs().HasKey("selectedcar"));
  EXPECT_EQ(g.selectedGameCar->name(), "Alpha");
}

TEST_F(Garage, DeveloperKeysActOnlyWhenTurnedOn) {
  prefs().SetInt("lanefarer_record", 20);
  prefs().SetInt("currentcar2status", 1);
  OpenGarage();
  // The queued key reaches the game on the next step. With developer mode off it must leave the
  // balance alone.
  input().QueueKey(KeyCode::P, true);
  Step();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 20);

  DevMode::Set(true);
  FlatOdometer& coins = Obj("Coins").AddComponent<FlatOdometer>();
  // The key is still held from the first part, and only a new press counts, so it has to be
  // released for one step first.
  input().QueueKey(KeyCode::P, false);
  Step();
  input().QueueKey(KeyCode::P, true);
  Step();
  // One press adds 100000 coins: 20 + 100000 = 100020. The garage's own copy and the coin display
  // must follow within the same step.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 100020);
  EXPECT_EQ(carselector::obj->points, 100020);
  EXPECT_EQ(coins.currentPoints, 100020) << "the coin display was told to re-read";
  Step();  // held, not pressed again
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 100020);

  // Adding 100000 here would pass the largest 32-bit value, so the sum has to stop at that limit.
  prefs().SetInt("lanefarer_record", INT32_MAX - 5);
  input().QueueKey(KeyCode::P, false);
  Step();
  input().QueueKey(KeyCode::P, true);
  Step();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), INT32_MAX) << "the balance never wraps negative";

  input().QueueKey(KeyCode::O, true);
  Step();
  // The second key empties the whole store, the balance and the owned cars included.
  EXPECT_TRUE(prefs().Keys().empty());
}

}  // namespace
}  // namespace tv::test
