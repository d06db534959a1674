// Street-lamp glows, lit windows and the weather effect that follows the car.
#include <memory>
#include <utility>

#include "EnvironmentFixture.h"
#include "environment/GameTime.h"
#include "environment/LightController.h"
#include "environment/MorningTimeSignal.h"
#include "environment/NightObject.h"
#include "environment/WeatherParticleToCar.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "scoring/selectedgamecar.h"

namespace tv {
namespace {

// Checks scene effects that react to the time of day or to the player's car. NightObject goes by
// the static GameTime::timeOfDay, which its tests set by hand, and treats 280 to 720 s as day with
// both ends included. LightController reads _timeOfDay from the clock object it is given and turns
// to day just past 260 s, so window tints and lamp glows do not switch together in the morning.
// WeatherParticleToCar sits ahead of the car by a distance that grows with its speed.
TEST(MorningRule, DayRunsFrom280To720WithBothEndsIncluded) {
  // time of day (s) | morning (day)
  const std::pair<float, bool> cases[] = {
      {0, false}, {279.9f, false}, {280, true}, {450, true}, {720, true}, {720.1f, false}, {900, false}};
  for (const auto& [tod, day] : cases) EXPECT_EQ(IsMorning(tod), day) << tod;
}

class WorldLightsTest : public test::EnvironmentFixture {};

TEST_F(WorldLightsTest, NightObjectShowsOnlyAtNight) {
  SceneObject& lamp = scene().CreateObject("lamp glow");
  MeshRenderer& r = lamp.AddComponent<MeshRenderer>();
  LensFlare& glare = lamp.AddComponent<LensFlare>();
  LensFlare& childGlare = scene().CreateObject("tail glow", &lamp.transform()).AddComponent<LensFlare>();
  NightObject& n = lamp.AddComponent<NightObject>();
  struct Case {
    float t;  // s, GameTime::timeOfDay
    bool shown;
  };
  const Case cases[] = {
      {279.9f, true}, {280, false}, {450, false}, {720, false}, {720.1f, true},
      {0, true},      {-1, false},  // before the clock has run: treated as day
      {899, true},
  };
  for (const Case& k : cases) {
    // No GameTime component exists in this scene, so nothing overwrites the value during the step.
    GameTime::timeOfDay = k.t;
    Step();
    EXPECT_EQ(r.enabled(), k.shown) << "t " << k.t;
    EXPECT_EQ(glare.enabled(), k.shown) << "t " << k.t;
    EXPECT_EQ(childGlare.enabled(), k.shown) << "glows under it, t " << k.t;
    EXPECT_EQ(n.night, k.shown) << "t " << k.t;
    EXPECT_EQ(n.day, !k.shown) << "t " << k.t;
  }
}

// The renderer is written when day turns to night or back, not on every frame. Other code can
// therefore hide a glow, and it stays hidden while the state lasts.
TEST_F(WorldLightsTest, NightObjectSwitchesOnlyOnAChangeOfState) {
  SceneObject& lamp = scene().CreateObject("lamp glow");
  MeshRenderer& r = lamp.AddComponent<MeshRenderer>();
  lamp.AddComponent<NightObject>();
  GameTime::timeOfDay = 100;
  Step();
  r.enabled(false);  // something else hides it during the night
  Step();
  EXPECT_FALSE(r.enabled()) << "the night state was applied already";
}

class LightControllerTest : public test::EnvironmentFixture {
 protected:
  LightControllerTest() {
    SceneObject& o = scene().CreateObject("timeManager", nullptr, false);
    clock = &o.AddComponent<GameTime>();
    clock->dayCycleInMinutes = 15;
    o.SetActive(true);
    time().timeScale = 0;  // the clock stands while the tests move it
  }
  // The time and the tints have to be set before SetActive, which applies the first tint at once
  // without waiting for a step. The two materials share a name but are separate objects, so both
  // must be tinted.
  LightController& MakeWindows(float t) {
    clock->_timeOfDay = t;
    SceneObject& o = scene().CreateObject("windows", nullptr, false);
    LightController& lc = o.AddComponent<LightController>();
    lc.gameTimeScript = clock;
    lc.lightsOff = Color(0.1f, 0.1f, 0.12f, 1);
    lc.lightsOn = Color(1, 0.85f, 0.5f, 1);
    lc.lightMaterials = {a, b};
    o.SetActive(true);
    return lc;
  }
  GameTime* clock = nullptr;
  MaterialPtr a = std::make_shared<Material>("Flare");
  MaterialPtr b = std::make_shared<Material>("Flare");
};

TEST_F(LightControllerTest, SwitchedOnAtNoonShowsTheDayTintAtOnce) {
  LightController& lc = MakeWindows(450);
  EXPECT_EQ(a->GetColor("_TintColor"), lc.lightsOff);
  EXPECT_EQ(b->GetColor("_TintColor"), lc.lightsOff);
  EXPECT_TRUE(lc.dayLight);
  EXPECT_FALSE(lc.nightLight);
}

TEST_F(LightControllerTest, FollowsTheClockAndHoldsAtTheSwitchTimes) {
  LightController& lc = MakeWindows(100);
  EXPECT_EQ(a->GetColor("_TintColor"), lc.lightsOn);
  struct Case {
    float t;    // s
    bool day;   // day tint expected
  };
  // The order matters, since each case starts from the tint the one before it left. At 260 s the
  // night tint stays when it was night before, and at 720 s the day tint stays when it was day;
  // half a second later each has switched. The last case comes to 260 s from night again and so
  // remains night.
  const Case cases[] = {
      {259, false}, {260, false}, {260.5f, true}, {450, true}, {720, true},  // 720 changes nothing
      {720.5f, false}, {899, false}, {260, false},
  };
  for (const Case& k : cases) {
    clock->_timeOfDay = k.t;
    Step();
    EXPECT_EQ(a->GetColor("_TintColor"), k.day ? lc.lightsOff : lc.lightsOn) << "t " << k.t;
    EXPECT_EQ(lc.dayLight, k.day) << "t " << k.t;
  }
}

TEST_F(LightControllerTest, SwitchedOnAtExactlyTheMorningTimeShowsNightAndThenStays) {
  LightController& lc = MakeWindows(260);
  EXPECT_TRUE(lc.nightLight);
  Step();
  EXPECT_EQ(a->GetColor("_TintColor"), lc.lightsOn);
}

class WeatherTest : public test::EnvironmentFixture {
 protected:
  void MakeCar(float speed) {
    car = &scene().CreateObject("player car");
    car->tag(std::string(Tags::Player));
    car->transform().position({10, 0, 100});
    car->transform().eulerAngles({0, 90, 0});  // facing +x
    drivetrain = &car->AddComponent<vehicle::Drivetrain>();
    drivetrain->currentspeed = speed;  // no controller steps it here, so it keeps this value
  }
  WeatherParticleToCar& MakeRain(float sceneRate) {
    SceneObject& o = scene().CreateObject("rain", nullptr, false);
    o.AddComponent<ParticleSystem>().emissionRate = sceneRate;
    WeatherParticleToCar& w = o.AddComponent<WeatherParticleToCar>();
    o.SetActive(true);
    return w;
  }
  SceneObject* car = nullptr;
  vehicle::Drivetrain* drivetrain = nullptr;
};

TEST_F(WeatherTest, SitsAheadOfTheCarByItsSpeed) {
  MakeCar(20);
  WeatherParticleToCar& w = MakeRain(200);
  Step();
  const Vector3 p = w.transform().position();
  // The offset is 0.15 times the speed, so 20 gives 3 and x becomes 10 + 3 = 13. At speed 0 the
  // effect sits on the car itself.
  EXPECT_NEAR(p.x, 13, 1e-4f);  // 3 units ahead along the car's forward
  EXPECT_NEAR(p.y, 0, 1e-4f);
  EXPECT_NEAR(p.z, 100, 1e-4f);
  drivetrain->currentspeed = 0;
  Step();
  EXPECT_NEAR((w.transform().position() - Vector3(10, 0, 100)).magnitude(), 0, 1e-4f);
}

// Two cars qualify here: the tagged one and the one the run controller names. The tagged car would
// put the effect at (10, 0, 100); the selected one, at speed 10 and facing +z, puts it 1.5 ahead
// of (-50, 0, 0).
TEST_F(WeatherTest, TheRunControllersCarComesFirst) {
  MakeCar(0);  // tagged "Player", standing still
  SceneObject& other = scene().CreateObject("selected car");
  other.transform().position({-50, 0, 0});
  other.AddComponent<vehicle::Drivetrain>().currentspeed = 10;
  SceneObject& run = scene().CreateObject("run", nullptr, false);
  run.AddComponent<selectedgamecar>().selectedCar = &other;
  run.SetActive(true);
  WeatherParticleToCar& w = MakeRain(200);
  Step();
  EXPECT_NEAR(w.transform().position().z, 1.5f, 1e-4f);
  EXPECT_NEAR(w.transform().position().x, -50, 1e-4f);
}

TEST_F(WeatherTest, LowerGraphicsLevelsThinTheEffect) {
  struct Case {
    int graphics;  // stored "graphics"; -1: never stored
    float rate;    // particles per second
  };
  // The case with nothing stored has to come first, because a stored level stays for the cases
  // after it. An unset level acts like 0 and 1 and cuts the scene's 200 to 15, while 2 keeps the
  // scene's own rate.
  const Case cases[] = {{-1, 15}, {0, 15}, {1, 15}, {2, 200}};
  MakeCar(0);
  for (const Case& k : cases) {
    if (k.graphics >= 0) prefs().SetInt("graphics", k.graphics);
    WeatherParticleToCar& w = MakeRain(200);
    Step();
    EXPECT_FLOAT_EQ(w.GetComponent<ParticleSystem>()->emissionRate, k.rate) << "graphics " << k.graphics;
  }
}

// Without a car the effect stays where it was put and goes on looking. A car made after three
// empty steps is picked up in the next one, at 10 + 10 × 0.15 = 11.5.
TEST_F(WeatherTest, WaitsForACarThatComesLater) {
  WeatherParticleToCar& w = MakeRain(200);
  w.transform().position({1, 2, 3});
  Step(3);
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Warning), 1u) << "one warning, not one per frame";
  EXPECT_EQ(w.transform().position(), Vector3(1, 2, 3));
  MakeCar(10);
  Step();
  EXPECT_NEAR(w.transform().position().x, 11.5f, 1e-4f);
}

}  // namespace
}  // namespace tv
