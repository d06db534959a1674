// Wheel sets fitted, stepped and restored; the per-car looks re-applied from the store.
#include "GarageFixture.h"

namespace tv::test {
namespace {

using Garage = GarageFixture;

// The choice runs through 101 values in a ring: 0 is the car's own wheels and 1 to 100 are the
// sets. Stepping on from 100 gives 0, and stepping back from 0 gives 100.
TEST_F(Garage, WheelStepsAtTheEdges) {
  carselector& g = OpenGarage();
  // Taken before any set is fitted. Afterwards the axle's model points to the set's visual, and
  // the car's own wheel could no longer be reached this way.
  Ref<SceneObject> ownFL = AxlesOf(g).wheel(0).model;
  struct Case {
    int stored;
    bool next;
    int expected;
  };
  const Case cases[] = {{99, true, 100}, {0, false, 100}, {100, true, 0}, {100, false, 99},
                       {1, false, 0},   {0, true, 1},    {57, false, 56}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.stored) + (c.next ? " next" : " prev");
    prefs().SetInt("currentcar0wheel", c.stored);
    // Fits the stored set first, so the step below starts from a car that really wears it and not
    // only from a number in the store.
    g.SetWheels();
    Step();
    c.next ? g.NextWheel() : g.PrevWheel();
    Step();
    EXPECT_EQ(prefs().GetInt("currentcar0wheel", -1), c.expected) << what;
    EXPECT_EQ(g.wheelsName->text, std::to_string(c.expected) + "/100") << what;
    EXPECT_EQ(g.wheelColor->activeSelf(), c.expected != 0) << what;
    // The own wheel is hidden while a set is on and shown again at 0. Destroying it would leave
    // nothing to go back to.
    ASSERT_TRUE(ownFL) << what << ": the car's own wheel is never destroyed";
    EXPECT_EQ(ownFL->activeSelf(), c.expected == 0) << what;
    const vehicle::Wheel& fl = AxlesOf(g).wheel(0);
    if (c.expected == 0) {
      EXPECT_EQ(fl.model, ownFL) << what;
    } else {
      ASSERT_TRUE(fl.model) << what;
      EXPECT_EQ(fl.model->name(), "Rim" + std::to_string(c.expected) + "_0") << what;
      // The axle holds the visual twice, once as the model and once as the transform it moves.
      // Both have to change together, or the wheel that turns would not be the one on show.
      EXPECT_EQ(fl.modelTransform, fl.model) << what;
    }
  }
}

TEST_F(Garage, FittingSetsReplacesEarlierVisualsAndKeepsTheOwnWheelsHidden) {
  carselector& g = OpenGarage();
  vehicle::Axles& axles = AxlesOf(g);
  Ref<SceneObject> own[4];
  Vector3 place[4];
  for (int i = 0; i < 4; ++i) {
    own[i] = axles.wheel(i).model;
    // The places are noted while the own wheels are still fitted, to be compared with the set's
    // visuals later.
    place[i] = own[i]->transform().position();
  }
  g.NextWheel();  // set 1
  Ref<SceneObject> first[4];
  for (int i = 0; i < 4; ++i) first[i] = axles.wheel(i).model;
  // A second set straight after the first is the risky case, because the models being replaced are
  // now set 1's visuals and not the car's own.
  g.NextWheel();  // set 2
  Step();
  const vehicle::Wheel& w0 = axles.wheel(0);
  for (int i = 0; i < 4; ++i) {
    const vehicle::Wheel& w = axles.wheel(i);
    EXPECT_FALSE(first[i]) << "set 1's visual of wheel " << i << " is destroyed";
    ASSERT_TRUE(own[i]);
    EXPECT_FALSE(own[i]->activeSelf());
    EXPECT_EQ(w.model->name(), "Rim2_" + std::to_string(i));
    EXPECT_EQ(w.model->transform().parent(), own[i]->transform().parent());
    const Vector3 p = w.model->transform().position();
    EXPECT_NEAR((p - place[i]).magnitude(), 0, 1e-4f) << "wheel " << i;
    const Vector3 s = w.model->transform().localScale();
    // The set is modelled at one size and stretched to each tyre: x is the width, and y and z are
    // the radius. With a tyre radius of half the set's, y and z would be 0.5.
    EXPECT_NEAR(s.x, w.width / kSetWidth, 1e-5f);
    EXPECT_NEAR(s.y, w.radius / kSetRadius, 1e-5f);
    EXPECT_NEAR(s.z, w.radius / kSetRadius, 1e-5f);
  }
  // The remembered models must still be the car's own after two changes. If the second fitting had
  // stored what it found on the axles, set 1's destroyed visuals would be here instead.
  EXPECT_EQ(g.wheelSwap.Own(0), own[0]);
  EXPECT_EQ(g.wheelSwap.Own(3), own[3]);
  EXPECT_LT(w0.radius, kSetRadius) << "the fixture's tyres differ from the set's, so scaling shows";
  EXPECT_EQ(scene().Find("CustomWheel2"), nullptr) << "the set's own root is removed";

  // Back to the car's own wheels.
  prefs().SetInt("currentcar0wheel", 0);
  g.SetWheels();
  Step();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(axles.wheel(i).model, own[i]);
    EXPECT_TRUE(own[i]->activeSelf());
  }
  // No rim of the last set may stay in the scene once the own wheels are back.
  EXPECT_EQ(scene().Find("Rim2_0"), nullptr);
}

TEST_F(Garage, StoredWheelSetOutsideTheRangeFitsTheOwnWheelsWithAWarning) {
  prefs().SetInt("currentcar0wheel", 250);
  carselector& g = OpenGarage();
  EXPECT_EQ(g.wheelsName->text, "0/100");
  EXPECT_FALSE(g.wheelColor->activeSelf());
  EXPECT_TRUE(Log::ContainsSince(logMark_, "\"currentcar0wheel\" = 250"));
  // Stepping continues from what was really fitted, the 0, and not from the stored 250. The new
  // value 1 then replaces the bad one in the store.
  g.NextWheel();
  EXPECT_EQ(prefs().GetInt("currentcar0wheel"), 1);
}

TEST_F(Garage, BrowsingAwayAndBackBringsTheStoredWheelsAndColoursBack) {
  prefs().SetInt("currentcar2wheel", 42);
  prefs().SetFloat("2rc", 0.1f);
  carselector& g = OpenGarage();
  // Bravo is not the car that set-up shows first, so its wheels and paint have to be applied by
  // the browsing itself.
  g.NextCar();  // Bravo, id 2
  EXPECT_EQ(AxlesOf(g).wheel(3).model->name(), "Rim42_3");
  ExpectColor(EntryById(g, 2).material->color(), {0.1f, 0.9f, 0.9f, 1}, "Bravo's paint");
  g.NextCar();  // Charlie, id 1, own wheels
  Step();
  EXPECT_EQ(g.wheelsName->text, "0/100");
  // Left in place, these models would belong to the car just removed, and going back to own wheels
  // would reach for objects that are gone.
  EXPECT_FALSE(g.wheelSwap.Own(0)) << "the last car's remembered models are forgotten with it";
  // Back from place 2 to place 1, which creates Bravo again from nothing but its keys.
  g.PrevCar();
  Step();
  EXPECT_EQ(AxlesOf(g).wheel(3).model->name(), "Rim42_3");
  EXPECT_EQ(g.wheelsName->text, "42/100");
  EXPECT_TRUE(g.wheelColor->activeSelf());
}

TEST_F(Garage, LooksComeFromTheShownCarsKeysWithTheGaragesDefaults) {
  struct Case {
    const char* what;
    // A key is the car's id, the channel's letter and the look: "c" for the body, "w" for the
    // wheels, "windows" or "light". The alpha of the wheels goes to the shine: a stored 0.5 gives
    // 0.7 x 0.5 = 0.35 in each channel.
    std::vector<std::pair<std::string, float>> keys;  // for car id 2
    Color body, wheel, spec, windows, lights;
  };
  const Color kBody{0.9f, 0.9f, 0.9f, 1}, kWheel{1, 1, 1, 1}, kSpec{0.7f, 0.7f, 0.7f, 0.7f}, kWin{0, 0, 0, 0.3f},
      kLight{1, 1, 1, 1};
  const Case cases[] = {
      {"nothing stored", {}, kBody, kWheel, kSpec, kWin, kLight},
      {"one body channel", {{"2gc", 0.2f}}, {0.9f, 0.2f, 0.9f, 1}, kWheel, kSpec, kWin, kLight},
      {"wheel colour and shine", {{"2rw", 0.3f}, {"2bw", 0.4f}, {"2aw", 0.5f}}, kBody, {0.3f, 1, 0.4f, 1},
       {0.35f, 0.35f, 0.35f, 0.35f}, kWin, kLight},
      {"one window channel", {{"2gwindows", 0.6f}}, kBody, kWheel, kSpec, {0, 0.6f, 0, 0.3f}, kLight},
      {"window opacity", {{"2awindows", 0.8f}}, kBody, kWheel, kSpec, {0, 0, 0, 0.8f}, kLight},
      {"headlights", {{"2rlight", 0}, {"2blight", 0.5f}}, kBody, kWheel, kSpec, kWin, {0, 1, 0.5f, 1}},
      {"another car's keys", {{"1rc", 0.1f}, {"0rw", 0.1f}, {"1awindows", 1}}, kBody, kWheel, kSpec, kWin, kLight},
  };
  for (const Case& c : cases) {
    // Empties the store before the case's keys go in. The selected car is written after that, or
    // it would be wiped along with the rest.
    prefs().DeleteAll();
    for (const auto& [k, v] : c.keys) prefs().SetFloat(k, v);
    prefs().SetInt("selectedcar", 2);
    carselector& g = MakeGarage();
    g.gameObject().SetActive(true);
    ExpectColor(EntryById(g, 2).material->color(), c.body, std::string(c.what) + ": body");
    ExpectColor(g.wheelMaterial->color(), c.wheel, std::string(c.what) + ": wheels");
    ExpectColor(g.wheelMaterial->GetColor("_SpecColor"), c.spec, std::string(c.what) + ": shine");
    ExpectColor(g.windowsMaterial->color(), c.windows, std::string(c.what) + ": windows");
    auto* tint = g.selectedGameCar->GetComponent<PlayerLight>();
    ExpectColor(tint->headLightsColorCorrector, c.lights, std::string(c.what) + ": lights");
    // Each case builds a garage of its own, so the garage and its car are both removed, and a step
    // is run before the next one is made.
    scene().Destroy(g.gameObject());
    scene().Destroy(*g.selectedGameCar);
    Step();
  }
}

TEST_F(Garage, ReapplyingLooksFollowsTheStoreAndPaintTouchesOnlyTheSelectedCar) {
  carselector& g = OpenGarage();
  auto& lamps = *g.selectedGameCar->GetComponent<PlayerLight>();
  lamps.headlightMaterial = std::make_shared<Material>("Emissive", "Headlights");
  // A stored 0 is a real value and must not be taken for a missing key, which would give 1.
  prefs().SetFloat("0rlight", 0);
  g.SetLightsColor();
  // The lamps do not show the stored colour in full. Each channel is averaged with white, so the
  // red is (0 + 1) / 2 = 0.5 and the lamp glass gets the same result.
  ExpectColor(lamps.HeadlightColor(), {0.5f, 1, 1, 1}, "half-way mix with white");
  ExpectColor(lamps.headlightMaterial->color(), {0.5f, 1, 1, 1}, "lamp glass");
  prefs().SetFloat("0bwindows", 0.25f);
  g.SetNewWindowsColor();
  ExpectColor(g.windowsMaterial->color(), {0, 0, 0.25f, 0.3f}, "windows");

  g.NextCar();  // shows Bravo; car 0 stays the selected one
  const Color red{1, 0, 0, 1};
  // Takes the colour as given and paints the selected car's material, although Bravo is on the
  // stage. Keeping the colour for the next start is left to whoever writes the keys.
  g.SetNewColor(red);
  ExpectColor(EntryById(g, 0).material->color(), red, "selected car painted");
  ExpectColor(EntryById(g, 0).color, red, "entry colour");
  ExpectColor(EntryById(g, 2).material->color(), {0.9f, 0.9f, 0.9f, 1}, "car on show untouched");
  EXPECT_FALSE(prefs().HasKey("0rc")) << "painting stores nothing";
}

}  // namespace
}  // namespace tv::test
