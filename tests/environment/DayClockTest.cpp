// The clock's arithmetic: advancing and wrapping, daylight, glows and the clock text.
#include <gtest/gtest.h>

#include "environment/DayClock.h"

namespace tv {
namespace {

TEST(DayClockTest, AdvanceWrapsOnlyPastTheDayAndOnlyOnce) {
  struct Case {
    float start, delta, day;  // s
    float expected;           // s
  };
  const Case cases[] = {
      {899.5f, 0.5f, 900, 900},      // exactly the day length stays: the clock reads 24:00
      {900, 0.25f, 900, 0.25f},      // the next frame wraps to just past 0
      {10, 2000, 900, 1110},         // more than a day at once: one day off, no more
      {899, 1, 900, 900},
      {100, 0, 900, 100},            // a pause leaves it
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AdvanceTimeOfDay(c.start, c.delta, c.day), c.expected) << c.start << " + " << c.delta;
}

TEST(DayClockTest, PhaseIsIdleOnlyAtNightStartsExactly) {
  EXPECT_EQ(PhaseAt(701.9f, 702), DayPhase::SunRise);
  EXPECT_EQ(PhaseAt(702, 702), DayPhase::Idle);
  EXPECT_EQ(PhaseAt(702.1f, 702), DayPhase::SunSet);
  EXPECT_EQ(PhaseAt(0, 702), DayPhase::SunRise);
}

TEST(DayClockTest, DaylightRampsFromDayStartsAndFallsFromNightStarts) {
  // The scene's 900-second day: day at 252 s, night at 702 s, a 48 s ramp.
  const float c = 900, ds = 252, ns = 702, m = 18.75f;
  struct Case {
    float t;  // s
    float daylight;
  };
  const Case cases[] = {
      {0, 0},      {251, 0},      {252, 0},   {276, 0.5f}, {300, 1}, {450, 1}, {701, 1},
      {726, 0.5f}, {750, 0},      {800, 0},   {899, 0},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(DaylightAt(PhaseAt(k.t, ns), k.t, ds, ns, c, m), k.daylight, 1e-5f) << "t " << k.t;
  EXPECT_EQ(DaylightAt(DayPhase::Idle, 450, ds, ns, c, m), 0.0f);
}

TEST(DayClockTest, ModifierZeroKeepsDaylightOffAllDay) {
  // No ramp at all: neither the morning nor nightfall brings daylight.
  for (float t : {0.0f, 300.0f, 450.0f, 701.0f, 702.5f, 720.0f, 899.0f})
    EXPECT_EQ(DaylightAt(PhaseAt(t, 702), t, 252, 702, 900, 0), 0.0f) << "t " << t;
}

TEST(DayClockTest, SlowRampFallsFromWhereItGotTo) {
  // A ramp of a whole day reaches 0.5 by nightfall and falls from there, not from 1.
  EXPECT_NEAR(DaylightAt(DayPhase::SunRise, 701.9f, 252, 702, 900, 1), 0.4999f, 1e-3f);
  EXPECT_NEAR(DaylightAt(DayPhase::SunSet, 702.1f, 252, 702, 900, 1), 0.5f, 1e-3f);
}

TEST(DayClockTest, GlowRisesAndFallsAndIsZeroAtStartMidpointAndEnd) {
  struct Case {
    float b;  // day fraction
    float glow;
  };
  const float mid = 0.90f - (0.90f - 0.80f) * 0.5f;  // as the glow works it out
  const Case cases[] = {
      {0.70f, 0},   {0.80f, 0},  {0.825f, 0.5f}, {mid, 0},  // the midpoint itself is 0, not 1
      {0.8499f, 0.998f}, {0.8501f, 0.998f}, {0.875f, 0.5f}, {0.90f, 0}, {0.95f, 0},
  };
  for (const Case& k : cases) EXPECT_NEAR(GlowAt(k.b, 0.80f, 0.90f), k.glow, 1e-3f) << "b " << k.b;
}

TEST(DayClockTest, ClockTextPadsAndFollowsTheSinglePrecisionMinuteRule) {
  struct Case {
    float t, day;  // s
    const char* text;
  };
  const Case cases[] = {
      {0, 900, "00:00"},
      {265.625f, 900, "07:05"},
      {468.75f, 900, "12:30"},
      {900, 900, "24:00"},
      {33.125f, 900, "00:52"},   // 53 min exactly, but 53 / 100 * 100 falls just below 53
      {42.5f, 900, "01:08"},     // 7.9999995 min, lifted to 8 by the same steps
      {30, 60, "12:00"},         // a one-minute day
  };
  for (const Case& k : cases) EXPECT_EQ(ReadClock(k.t, k.day).text, k.text) << "t " << k.t;
  const ClockReading r = ReadClock(265.625f, 900);
  EXPECT_FLOAT_EQ(r.hours, 7);
  EXPECT_FLOAT_EQ(r.minutes, 5);
  EXPECT_FLOAT_EQ(r.oclock, 7.0833333f);
}

}  // namespace
}  // namespace tv
