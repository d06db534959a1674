// The game clock as a component: start-up, the frame step's order, wrapping,
// and what it writes into the scene.
#include <cmath>

#include "EnvironmentFixture.h"
#include "environment/GameTime.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"

namespace tv {
namespace {

void ExpectNear(Color a, Color b, const char* what) {
  EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
  EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
  EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
  EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

class GameTimeTest : public test::EnvironmentFixture {
 protected:
  // A clock on the scene's 900-second day, with a sun and both screen-effect volumes.
  GameTime& MakeClock(float startTime, float modifier = 18.75f) {
    SceneObject& sunObject = scene().CreateObject("sun");
    sun = &sunObject.AddComponent<Light>();
    day = &scene().CreateObject("dayPP").AddComponent<PostProcessVolume>();
    night = &scene().CreateObject("nightPP").AddComponent<PostProcessVolume>();
    SceneObject& o = scene().CreateObject("timeManager", nullptr, false);
    GameTime& c = o.AddComponent<GameTime>();
    c.dayCycleInMinutes = 15;
    c.skyboxBlendModifier = modifier;
    c.sunLight = &sunObject;
    c.dayPP = day;
    c.nightPP = night;
    c._timeOfDay = startTime;
    o.SetActive(true);
    return c;
  }
  Light* sun = nullptr;
  PostProcessVolume* day = nullptr;
  PostProcessVolume* night = nullptr;
};

TEST_F(GameTimeTest, StartConvertsTheDayBoundsOnceAndBlendsAsIdle) {
  GameTime& c = MakeClock(450);
  EXPECT_EQ(GameTime::obj, &c);
  Step();  // Start, then the first frame step
  EXPECT_FLOAT_EQ(c._dayCycleInSeconds, 900);
  EXPECT_FLOAT_EQ(c.dayStarts, 252);
  EXPECT_FLOAT_EQ(c.nightStarts, 702);
  EXPECT_FLOAT_EQ(c.sunRiseStart, 0.22f) << "the glow windows stay fractions";
  // The first frame applied the start's Idle blend: no daylight yet, even at noon.
  EXPECT_FLOAT_EQ(sun->intensity, c.sunLightNight);
  EXPECT_EQ(rw.settings().fogColor, Color(0.172f, 0.25f, 0.38f, 1));
  // ...and its own blend step found full day.
  EXPECT_FLOAT_EQ(c.lightIntensity, 1);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 1);
  Step(10);
  EXPECT_FLOAT_EQ(c.dayStarts, 252) << "converted once only";
  EXPECT_FLOAT_EQ(sun->intensity, c.sunLightDay);
  ExpectNear(rw.settings().fogColor, c.fogColorDay, "fog");
  ExpectNear(rw.settings().ambientSkyColor, c.ambLightDay, "ambient");
  EXPECT_NEAR(rw.settings().reflectionIntensity, 0.999f, 1e-5f);
  ExpectNear(rw.settings().ambientEquatorColor, Color(0.75f, 0.75f, 0.75f, 0.75f), "equator");
  ExpectNear(rw.settings().ambientGroundColor, Color(0.3f, 0.3f, 0.3f, 0.3f), "ground");
  EXPECT_NEAR(day->weight, 1, 1e-5f);
  EXPECT_NEAR(night->weight, 0, 1e-5f);
}

TEST_F(GameTimeTest, LightingFollowsThePreviousBlendStep) {
  GameTime& c = MakeClock(749.5f);  // daylight runs out at 750
  Step(1, 0.25f);
  Step(1, 0.25f);  // applies the blend of 749.75, then reaches 750
  EXPECT_NEAR(sun->intensity, c.sunLightNight + (c.sunLightDay - c.sunLightNight) * (0.25f / 48), 1e-4f);
  EXPECT_NEAR(c.lightIntensity, 0, 1e-6f);
  EXPECT_FLOAT_EQ(GameTime::timeOfDay, 750);
  Step(1, 0.25f);
  EXPECT_NEAR(sun->intensity, c.sunLightNight, 1e-6f);
}

TEST_F(GameTimeTest, AcrossMidnightReads2400ThenWraps) {
  GameTime& c = MakeClock(899.5f);
  Step(1, 0.25f);
  EXPECT_EQ(c.oclockstring, "23:59");
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(c._timeOfDay, 900);
  EXPECT_EQ(c.oclockstring, "24:00");
  EXPECT_FLOAT_EQ(c.oclock, 24);
  EXPECT_EQ(c._tod, GameTime::TimeOfDay::SunSet);
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(c._timeOfDay, 0.25f);
  EXPECT_FLOAT_EQ(GameTime::timeOfDay, 0.25f);
  EXPECT_EQ(c.oclockstring, "00:00");
  EXPECT_EQ(c._tod, GameTime::TimeOfDay::SunRise);
}

TEST_F(GameTimeTest, AFrameLongerThanADaySubtractsOneDayOnly) {
  GameTime& c = MakeClock(100);
  Step();
  time().maximumDeltaTime = 5000;  // let one frame carry more than a day of game time
  Step(1, 1000);
  EXPECT_NEAR(c._timeOfDay, 100 + 1.0f / 60 + 1000 - 900, 1e-3f);
}

TEST_F(GameTimeTest, IdleOnlyAtNightStartsExactlyAndThenNoBlendRuns) {
  GameTime& c = MakeClock(701.5f);
  Step(1, 0.25f);
  EXPECT_EQ(c._tod, GameTime::TimeOfDay::SunRise);
  sky->SetFloat("_Blend", 0.123f);
  Step(1, 0.25f);  // lands on 702 exactly
  EXPECT_FLOAT_EQ(c._timeOfDay, 702);
  EXPECT_EQ(c._tod, GameTime::TimeOfDay::Idle);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 0.123f) << "no blend step in an Idle frame";
  Step(1, 0.25f);
  EXPECT_EQ(c._tod, GameTime::TimeOfDay::SunSet);
  EXPECT_NEAR(sky->GetFloat("_Blend"), 1 - 0.25f / 48, 1e-5f);
}

TEST_F(GameTimeTest, SunsetGlowIsZeroAtTheExactMidpoint) {
  // The time whose day fraction is the window's midpoint as the glow works it out.
  const float mid = 0.90f - (0.90f - 0.80f) * 0.5f;
  float t = mid * 900;
  while (t / 900.0f < mid) t = std::nextafter(t, 1000.0f);
  while (t / 900.0f > mid) t = std::nextafter(t, 0.0f);
  ASSERT_EQ(t / 900.0f, mid);
  GameTime& c = MakeClock(t);
  time().timeScale = 0;  // hold the clock on the midpoint
  Step(2);
  EXPECT_FLOAT_EQ(c.sunSetLightIntensity, 0);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend2"), 0);
  time().timeScale = 1;
  Step(1, 0.25f);
  EXPECT_GT(c.sunSetLightIntensity, 0.99f);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend2"), c.sunSetLightIntensity);
}

TEST_F(GameTimeTest, ModifierZeroGivesNightLightingOutsideTheGlows) {
  GameTime& c = MakeClock(450, 0);  // noon: outside both glow windows
  Step(3);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend"), 0);
  EXPECT_EQ(rw.settings().fogColor, c.fogColorNight);
  EXPECT_EQ(rw.settings().ambientSkyColor, c.ambLightNight);
  EXPECT_FLOAT_EQ(night->weight, 1 - c.ambLightNight.r);
  EXPECT_FLOAT_EQ(day->weight, c.ambLightNight.r);
  c._timeOfDay = 850;  // after nightfall, outside the sunset window
  Step(3);
  EXPECT_FLOAT_EQ(c.lightIntensity, 0);
  EXPECT_EQ(rw.settings().fogColor, c.fogColorNight);
}

TEST_F(GameTimeTest, GlowsTintFogAndAmbientAndSlowMotionSlowsTheClock) {
  GameTime& c = MakeClock(216);  // 0.24 of the day: sunrise glow rising, no daylight
  Step(2, 0.1f);
  const float r = c.sunRiseLightIntensity;
  EXPECT_GT(r, 0.2f);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Blend3"), r);
  const Color night = c.fogColorNight, rise = c.fogColorSunRise;
  const Color expected{night.r + (rise.r - night.r) * r, night.g + (rise.g - night.g) * r,
                       night.b + (rise.b - night.b) * r, 1};
  Step(1, 0.0f);  // apply without moving
  EXPECT_NEAR(rw.settings().fogColor.r, expected.r, 1e-5f);
  EXPECT_NEAR(rw.settings().fogColor.b, expected.b, 1e-5f);
  const float before = c._timeOfDay;
  time().timeScale = 0.5f;
  Step(10, 0.1f);
  EXPECT_NEAR(c._timeOfDay - before, 0.5f, 1e-4f);
}

TEST_F(GameTimeTest, ADayOfNoLengthIsRefusedWithAWarning) {
  SceneObject& o = scene().CreateObject("clock", nullptr, false);
  GameTime& c = o.AddComponent<GameTime>();
  c.dayCycleInMinutes = 0;
  o.SetActive(true);
  Step();
  EXPECT_TRUE(Log::ContainsSince(logMark_, "dayCycleInMinutes"));
  EXPECT_FLOAT_EQ(c._dayCycleInSeconds, 60);
  EXPECT_FALSE(std::isnan(c.oclock));
  EXPECT_EQ(c.oclockstring, "00:00");
}

}  // namespace
}  // namespace tv
