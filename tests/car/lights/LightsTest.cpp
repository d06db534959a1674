// The player car's lights: the headlights across the day's switch times and after the
// button, the indicators' blink and buttons, the rear lights' levels.
#include <gtest/gtest.h>

#include <utility>

#include "car/lights/BrakeLights.h"
#include "car/lights/LightButtons.h"
#include "car/lights/LightRules.h"
#include "car/lights/PlayerLight.h"
#include "environment/GameTime.h"
#include "run/RunLinks.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "platform/vehicle/CarController.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Both comparisons are strict, so the table takes each switch time itself and a value just outside
// it: 299.9 is night and 300 is day, 700 is day and 700.1 is night. Making either comparison
// inclusive fails exactly one row.
TEST(LightRulesTest, HeadlightNightIsBelow300OrAbove700AndNeitherSwitchTimeItself) {
  // time of day (s) | night for the headlights
  const std::pair<float, bool> cases[] = {
      {0, true}, {299.9f, true}, {300, false}, {450, false}, {700, false}, {700.1f, true}, {900, true}};
  for (const auto& [tod, night] : cases) EXPECT_EQ(HeadlightsNighttime(tod), night) << tod;
}

// The clock carries its last flip from row to row, so the rows must run in order. The first flip
// has come by 0.22 s, sooner than a full period. After that 0.64 - 0.22 = 0.42 flips, 1.0 - 0.64 =
// 0.36 does not, and 1.07 - 0.64 = 0.43 does.
TEST(LightRulesTest, BlinkFlipsEvery042SecondsOfGameTime) {
  BlinkClock c;
  // game time | flipped | level after
  struct Row { double t; bool flipped; float level; } rows[] = {
      {0.0, false, 0}, {0.22, true, 1.25f}, {0.5, false, 1.25f}, {0.64, true, 0}, {1.0, false, 0}, {1.07, true, 1.25f}};
  for (const Row& r : rows) {
    EXPECT_EQ(StepBlink(c, r.t), r.flipped) << r.t;
    EXPECT_FLOAT_EQ(c.indicatorValue, r.level) << r.t;
    EXPECT_EQ(c.indicatorBoolValue, r.level > 0) << r.t;
  }
}

// The warning lamp belongs to the hazard status alone: a single side at full level leaves it dark.
// The 1.25 passed in is the lit level of the blink, and a side that is off gets 0 rather than a
// dimmed value.
TEST(LightRulesTest, EachStatusLightsItsSide) {
  // status | started | left | right | left lamp | right lamp | hazard lamp
  struct Row { int status; bool started; float l, r; bool ll, rl, wl; } rows[] = {
      {kIndicatorsOff, true, 0, 0, false, false, false},
      {kHazard, true, 1.25f, 1.25f, true, true, true},
      {kRightIndicator, true, 0, 1.25f, false, true, false},
      {kLeftIndicator, true, 1.25f, 0, true, false, false},
      {kHazard, false, 0, 0, false, false, false},  // not in the garage
  };
  for (const Row& r : rows) {
    const IndicatorLamps l = LampsFor(r.status, r.started, 1.25f);
    EXPECT_FLOAT_EQ(l.left, r.l) << r.status;
    EXPECT_FLOAT_EQ(l.right, r.r) << r.status;
    EXPECT_EQ(l.leftLamp, r.ll) << r.status;
    EXPECT_EQ(l.rightLamp, r.rl) << r.status;
    EXPECT_EQ(l.warningLamp, r.wl) << r.status;
  }
  // The lamp flags need a level above 0 as well as the right status, so they go out with each dark
  // half.
  EXPECT_FALSE(LampsFor(kHazard, true, 0).warningLamp) << "dark half of the blink";
}

// One RearLevels is carried through all three phases, each starting where the last one ended. The
// arguments after the braking flag are the floor, the full level and the frame time.
TEST(LightRulesTest, RearLevelsRampAndSettle) {
  RearLevels l;
  for (int i = 0; i < 5; ++i) StepRearLevels(l, true, 1, 2, 0.02f);
  EXPECT_FLOAT_EQ(l.intensityValue, 2) << "full in 0.1 s of braking";
  EXPECT_FLOAT_EQ(l.independentIntensityValue, 2);
  // Fifty steps of 0.02 s make one second, long enough to come down from 2. The floor of 1 holds
  // up only the first level; the independent one ignores it and falls to 0.
  for (int i = 0; i < 50; ++i) StepRearLevels(l, false, 1, 2, 0.02f);
  EXPECT_FLOAT_EQ(l.intensityValue, 1) << "tail lights settle at the night floor";
  EXPECT_FLOAT_EQ(l.independentIntensityValue, 0) << "the brake-only level goes dark";
  for (int i = 0; i < 50; ++i) StepRearLevels(l, false, 0, 2, 0.02f);
  EXPECT_FLOAT_EQ(l.intensityValue, 0) << "by day";
}

// Each channel is the mean of the two colours. Black with white gives (1 + 0) / 2 = 0.5, red keeps
// r at (1 + 1) / 2 = 1, and alpha stays 1 because both inputs are opaque.
TEST(LightRulesTest, HeadlightColourIsHalfWayToWhite) {
  const Color black = CombineColors({Color::white(), {0, 0, 0, 1}});
  EXPECT_FLOAT_EQ(black.r, 0.5f);
  EXPECT_FLOAT_EQ(black.a, 1);
  const Color red = CombineColors({Color::white(), {1, 0, 0, 1}});
  EXPECT_FLOAT_EQ(red.g, 0.5f);
  EXPECT_FLOAT_EQ(red.r, 1);
}

// The pointers are null until MakeCar runs, and each call moves them to the newest car. The scene
// holds the objects themselves, so a test that wants a second car destroys the first one before
// building it.
class PlayerLightTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    start = &scene().CreateObject("RunStarter").AddComponent<RunStarter>();
    RunStarter::current = start;
    // Set before any car exists, because the lights behave differently in the garage. A test for
    // the garage clears it again before calling MakeCar.
    start->gameStarted = true;
  }
  // A car with a beam, glass, a flare, the indicators and the rear lights.
  PlayerLight& MakeCar(float timeOfDay) {
    GameTime::timeOfDay = timeOfDay;
    // Created inactive and switched on only after every field is filled, so the components do not
    // start up with empty references.
    SceneObject& car = scene().CreateObject("Car", nullptr, false);
    controller = &car.AddComponent<vehicle::CarController>();
    SceneObject& beams = scene().CreateObject("Beams", &car.transform());
    beam = &beams.AddComponent<Light>();
    beam->type = LightType::Spot;
    auto& rear = car.AddComponent<BrakeLights>();
    rear.brakeLights = std::make_shared<Material>("Emissive", "Tail");
    rear.brakeFlares.emplace_back(scene().CreateObject("TailFlare", &car.transform()).AddComponent<LensFlare>());
    rear.reverseFlares.emplace_back(scene().CreateObject("ReverseFlare", &car.transform()).AddComponent<LensFlare>());
    auto& l = car.AddComponent<PlayerLight>();
    l.highlight = beams;
    l.headlightMaterial = std::make_shared<Material>("Emissive", "Glass");
    l.frontLenses.emplace_back(scene().CreateObject("Flare", &car.transform()).AddComponent<LensFlare>());
    l.FrontLeft = scene().CreateObject("FL", &car.transform()).AddComponent<LensFlare>();
    l.FrontRight = scene().CreateObject("FR", &car.transform()).AddComponent<LensFlare>();
    SceneObject& lamp = scene().CreateObject("HazardLamp", &car.transform());
    lamp.AddComponent<MeshFilter>();
    l.WarningIndicator = lamp.AddComponent<MeshRenderer>();
    l.brakelightsScript = rear;
    car.SetActive(true);
    lights = &l;
    this->rear = &rear;
    return l;
  }
  // Judges by the light's intensity, not by whether its object is active.
  bool BeamsOn() const { return beam->intensity > 0; }
  RunStarter* start = nullptr;
  vehicle::CarController* controller = nullptr;
  Light* beam = nullptr;
  PlayerLight* lights = nullptr;
  BrakeLights* rear = nullptr;
};

TEST_F(PlayerLightTest, HeadlightsFollowTheDaysSwitchTimesAndTheButton) {
  MakeCar(450);
  // Checked before any Step: building the car must already leave the beams in the state that fits
  // the hour.
  EXPECT_FALSE(BeamsOn()) << "a run started by day has its beams off";
  EXPECT_FLOAT_EQ(lights->headlightMaterial->GetFloat("_Intensity"), 0);
  // time of day | beams on afterwards (the crossings switch once; a toggle holds)
  struct Row { float tod; bool toggle; bool on; const char* what; } rows[] = {
      {600, false, false, "still day"},
      {700, false, false, "exactly 700 switches nothing"},
      {701, false, true, "dusk"},
      {750, true, false, "toggled off at night"},
      {800, false, false, "the toggle holds until the next crossing"},
      {250, false, false, "past midnight: no crossing of 300 or 700 yet"},
      {301, false, false, "dawn switches off (already off)"},
      {350, true, true, "toggled on by day"},
      {699, false, true, "holds"},
      {710, false, true, "dusk: on"},
  };
  // The rows form one continuous day and depend on their order, since the beams react to crossing
  // a switch time and not to the hour. Going from 800 to 250 passes neither 300 nor 700, so the
  // beams stay off although 250 counts as night.
  for (const Row& r : rows) {
    GameTime::timeOfDay = r.tod;
    // A static request that has to be used up by the next step. If it stayed set, the row at 800
    // would switch the beams back on.
    if (r.toggle) PlayerLight::changeLight = true;
    Step();
    EXPECT_EQ(BeamsOn(), r.on) << r.what;
    EXPECT_EQ(PlayerLight::nightLight, r.on) << r.what;
  }
}

TEST_F(PlayerLightTest, NightRunLightsAndTheGarageAlwaysLights) {
  MakeCar(200);
  Step();
  EXPECT_TRUE(BeamsOn());
  EXPECT_TRUE(PlayerLight::nightLight);
  EXPECT_FLOAT_EQ(lights->frontLenses[0]->brightness, lights->lightBrightness);
  // The old car is destroyed and a frame is run before the next one is built, so the two never
  // drive the shared static flags together.
  scene().Destroy(lights->gameObject());
  Step();
  start->gameStarted = false;  // the garage: lit by day too, the flag reads false
  MakeCar(450);
  Step();
  EXPECT_TRUE(BeamsOn());
  // Outside a run the flag does not follow the beams, so code that reads it cannot take it as
  // proof that they are lit.
  EXPECT_FALSE(PlayerLight::nightLight);
}

// The three buttons and the lights meet only in the static PlayerLight::indicatorStatus. A press
// sets the button's own status, or clears it if it was already set, which is why one button can
// replace another without knowing about it.
TEST_F(PlayerLightTest, IndicatorButtonsSwitchAndTheLampsBlink) {
  MakeCar(450);
  SceneObject& ui = scene().CreateObject("Ui");
  SceneObject& l = scene().CreateObject("L", &ui.transform());
  Image& leftFace = l.AddComponent<Image>();
  auto& left = l.AddComponent<LeftIndicatorButton>();
  auto& right = scene().CreateObject("R", &ui.transform()).AddComponent<RightIndicatorButton>();
  auto& hazard = scene().CreateObject("W", &ui.transform()).AddComponent<WarningIndicatorButton>();
  right.OnClick();
  EXPECT_EQ(PlayerLight::indicatorStatus, kRightIndicator);
  left.OnClick();
  EXPECT_EQ(PlayerLight::indicatorStatus, kLeftIndicator) << "left replaces right";
  EXPECT_FLOAT_EQ(leftFace.color.g, 235.0f / 255) << "lit yellow";
  left.OnClick();
  EXPECT_EQ(PlayerLight::indicatorStatus, kIndicatorsOff) << "again: all off";
  EXPECT_EQ(leftFace.color, Color::white());
  right.OnClick();
  hazard.OnClick();
  EXPECT_EQ(PlayerLight::indicatorStatus, kHazard) << "hazard overrides";

  // The hazard lamp and both flares blink together, 0.42 s per level.
  Step();
  std::vector<double> flips;
  // Read after one Step with the hazard on, so the first flip recorded is a real blink and not the
  // lamp taking its starting state.
  bool last = lights->WarningIndicator->enabled();
  for (int i = 0; i < 180; ++i) {  // 3 s
    Step(1, 1.0f / 60);
    const bool on = lights->WarningIndicator->enabled();
    EXPECT_EQ(lights->FrontLeft->brightness > 0, on);
    EXPECT_EQ(lights->FrontRight->brightness > 0, on);
    if (on != last) flips.push_back(time().time);
    last = on;
  }
  // 0.42 s is 25.2 frames of 1/60 s, so a flip has to wait for a whole frame: 26 frames are 0.433
  // s. Even if the first flip takes that long, 180 frames hold six, and each gap stays within one
  // frame of 0.42.
  ASSERT_GE(flips.size(), 6u);
  for (size_t i = 1; i < flips.size(); ++i) EXPECT_NEAR(flips[i] - flips[i - 1], 0.42, 1.0 / 60 + 1e-6) << i;
  hazard.OnClick();
  Step(30);
  EXPECT_FALSE(lights->WarningIndicator->enabled());
  EXPECT_FLOAT_EQ(lights->FrontLeft->brightness, 0);
}

TEST_F(PlayerLightTest, RearLightsAtNightWhileBrakingAndInReverse) {
  MakeCar(200);
  Step(10);
  // The full level is 2, as the braking check below shows, so half of it gives the 1 expected on
  // the material.
  EXPECT_FLOAT_EQ(rear->levels.intensityValue, rear->maxIntensity * 0.5f) << "half at night";
  EXPECT_FLOAT_EQ(rear->brakeLights->GetFloat("_Intensity"), 1);
  EXPECT_FLOAT_EQ(rear->brakeFlares[0]->brightness, 1);
  controller->enabled(false);  // the flags below stand as set
  controller->brakeKey = true;
  controller->reverse = true;
  // Twice the 0.1 s that the ramp to full needs.
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(rear->brakeLights->GetFloat("_Intensity"), 2) << "full while braking";
  EXPECT_FLOAT_EQ(rear->reverseFlares[0]->brightness, 1) << "reversing light";
  controller->brakeKey = false;
  controller->reverse = false;
  // The hour stays at 200, still night. The tail lights therefore follow the headlights being on,
  // not the time of day.
  PlayerLight::changeLight = true;  // headlights off: the floor drops to 0
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(rear->brakeLights->GetFloat("_Intensity"), 0);
  EXPECT_FLOAT_EQ(rear->reverseFlares[0]->brightness, 0);
}

TEST_F(PlayerLightTest, TheGarageGivesTheTailLightsHalfAndTheyHoldBeforeTheRun) {
  start->gameStarted = false;
  MakeCar(450);
  // Passing true lights the tail lights at half, 1 of 2, whatever the method's name suggests. The
  // 20 frames that follow must not ramp that level away while the run has not started.
  rear->BrakeLightTurnOff(true);
  Step(20);
  EXPECT_FLOAT_EQ(rear->brakeLights->GetFloat("_Intensity"), 1);
}

}  // namespace
}  // namespace tv
