/*
 * Checks the rules for generating a race track and for its time limit, prize, cups and labels.
 * Tracks come from a Random with a fixed seed, so a failing seed can be run again with the same
 * result. The shape is checked in stages: first the plain square, then the bounds on each shaped
 * point, and last the closed spline, sampled along its length to measure how near the road comes
 * to itself and how tightly it bends. The remaining tests use tables of worked values, many of
 * them at or next to a limit where rounding or a cap sets in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/base/math/Random.h"
#include "platform/splines/Spline.h"
#include "roads/racetrack/TrackRules.h"

namespace tv::racetrack {
namespace {

TEST(TrackRules, DefaultSquareGoesRoundFromTheOriginWithItsCornersEverySideLength) {
  // s = 4, d = 100: corners at 0, 4, 8, 12; the last point a step before the start.
  const struct { int i; Vector3 at; } cases[] = {
      {0, {0, 0, 0}}, {3, {300, 0, 0}}, {4, {400, 0, 0}}, {6, {400, 0, 200}},
      {8, {400, 0, 400}}, {11, {100, 0, 400}}, {12, {0, 0, 400}}, {15, {0, 0, 100}},
  };
  // Each side has 16 / 4 = 4 steps of 100. Point 6 is two steps up the second side, (400, 0, 200);
  // point 11 is three steps back along the third, at x = 400 - 300 = 100.
  for (const auto& c : cases) EXPECT_EQ(DefaultPositionOfPoint(c.i, 16, 100), c.at) << c.i;
}

TEST(TrackRules, NewTracksHaveSixteenToFortyPointsAndTheirLengthRange) {
  std::set<size_t> counts;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random r(seed);
    const NewTrack t = MakeNewTrack(r, 100);
    const auto n = static_cast<float>(t.points.size());
    counts.insert(t.points.size());
    // The number of points is eight times scaleMultiplayer, so the four counts expected below
    // stand for the multipliers 2 to 5.
    EXPECT_EQ(t.points.size(), static_cast<size_t>(8 * t.scaleMultiplayer));
    // The length is 100 per point plus an extra of 1 to 98: a track of 16 points has between 1601
    // and 1698.
    EXPECT_GE(t.length, 100 * n + 1);
    EXPECT_LE(t.length, 100 * n + 98);
    EXPECT_GE(t.difficulty, 0.3f);
    EXPECT_LE(t.difficulty, 1.0f);
    for (const SplinePoint& p : t.points) {
      EXPECT_EQ(p.normal, Vector3::up());
      EXPECT_EQ(p.size, 1);
    }
  }
  EXPECT_EQ(counts, (std::set<size_t>{16, 24, 32, 40}));
}

TEST(TrackRules, ShapingMovesInnerPointsWithinTheirBoundsAndSmoothsStartAndCorners) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random r(seed);
    const NewTrack t = MakeNewTrack(r, 100);
    const int n = static_cast<int>(t.points.size()), s = n / 4;
    for (int i = 0; i < n; ++i) {
      const Vector3 p = t.points[static_cast<size_t>(i)].position;
      // The start and the three other corners are the multiples of s. They are set to the midpoint
      // of their neighbours, so the bounds around the home position do not apply to them. Point 0
      // needs the wrap to n - 1; i + 1 needs none, because the last corner is at 3n / 4.
      if (i % s == 0) {
        const Vector3 mid = (t.points[static_cast<size_t>((i + n - 1) % n)].position + t.points[static_cast<size_t>(i + 1)].position) * 0.5f;
        EXPECT_LT((p - mid).magnitude(), 1e-3f) << seed << " point " << i;
        continue;
      }
      const Vector3 home = DefaultPositionOfPoint(i, n, 100);
      Vector3 flat = p - home;
      // Height may change by 5 and the place on the ground by 50, both times the difficulty. Even
      // at difficulty 1 that is half the spacing of 100, so two neighbours on a side cannot pass
      // each other. The small extras absorb float rounding.
      EXPECT_LE(std::fabs(p.y), 5 * t.difficulty + 1e-4f);
      flat.y = 0;
      EXPECT_LE(flat.magnitude(), 50 * t.difficulty + 1e-3f) << seed << " point " << i;
    }
  }
}

// Over many tracks: the road never comes back within two road widths of itself
// away from where it is, and never bends tighter than a hairpin a car can take.
TEST(TrackRules, GeneratedTracksNeverCrossOrFoldBackOnThemselves) {
  double tightest = 1e9, closest = 1e9;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    Random r(seed);
    const NewTrack t = MakeNewTrack(r, 100);
    for (bool restored : {false, true}) {
      std::vector<SplinePoint> pts = t.points;
      // The second pass leaves out the first and the last point and closes the curve through the
      // rest. That is a different curve near the start, so it has to keep the same limits.
      if (restored) pts = std::vector<SplinePoint>(pts.begin() + 1, pts.end() - 1);
      Spline s;
      s.SetPoints(pts);
      s.Close();
      s.Rebuild();
      const int N = static_cast<int>(s.length() / 2);  // a sample every 2 m
      std::vector<Vector3> p(static_cast<size_t>(N));
      for (int i = 0; i < N; ++i) {
        p[static_cast<size_t>(i)] = s.EvaluatePosition(static_cast<double>(i) / N);
        // Heights are dropped so that a crossing counts even where one stretch of road runs above
        // the other.
        p[static_cast<size_t>(i)].y = 0;
      }
      // Samples by 20 m cell, so each one meets only its neighbours' samples.
      std::unordered_map<int64_t, std::vector<int>> cells;
      // The z cell goes through uint32_t so that a negative one stays in the lower half.
      // Sign-extended, -1 would flip the upper bits as well and mix up the x cell.
      auto key = [](int cx, int cz) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); };
      // Rounding down matters for negative coordinates: -5 / 20 is -0.25, which belongs in cell
      // -1. A plain cast would give 0 and make cell 0 twice as wide.
      auto cellOf = [](float v) { return static_cast<int>(std::floor(v / 20)); };
      for (int i = 0; i < N; ++i) cells[key(cellOf(p[static_cast<size_t>(i)].x), cellOf(p[static_cast<size_t>(i)].z))].push_back(i);
      for (int i = 0; i < N; ++i) {
        const int cx = cellOf(p[static_cast<size_t>(i)].x), cz = cellOf(p[static_cast<size_t>(i)].z);
        // Two samples less than 20 m apart are in the same cell or in adjoining ones, so these
        // nine cells find each such pair. Pairs farther apart may be missed, so closest is exact
        // only below 20, which is the limit tested at the end.
        for (int dx = -1; dx <= 1; ++dx)
          for (int dz = -1; dz <= 1; ++dz) {
            auto it = cells.find(key(cx + dx, cz + dz));
            if (it == cells.end()) continue;
            for (int j : it->second) {
              // The distance is taken the shorter way round the loop: with N = 800, samples 5 and
              // 795 are 10 apart, not 790. Without this, the road on both sides of the start would
              // count as coming back on itself.
              if (std::min(std::abs(j - i), N - std::abs(j - i)) < 30) continue;  // 60 m apart along the road
              closest = std::min(closest, static_cast<double>((p[static_cast<size_t>(i)] - p[static_cast<size_t>(j)]).magnitude()));
            }
          }
        const Vector3 a = p[static_cast<size_t>((i + N - 2) % N)], b = p[static_cast<size_t>(i)], c = p[static_cast<size_t>((i + 2) % N)];
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that. The angle is between the directions into and out of b, so a
        // turn of 0.5 rad over 4 m is a radius of 8 m.
        const float turn = std::acos(std::clamp(Vector3::Dot((b - a).normalized(), (c - b).normalized()), -1.0f, 1.0f));
        // Nearly straight road is left out, since its angle is close to zero and would be the
        // divisor.
        if (turn > 1e-4f) tightest = std::min(tightest, 4.0 / turn);  // radius over 4 m of road
      }
    }
  }
  EXPECT_GT(closest, 20.0);  // m: farther than one cell, so wider than two roads with their walls
  EXPECT_GT(tightest, 8.0);         // m of radius
}

TEST(TrackRules, TimeTaskOfTheWorkedExample) {
  // n = 24, A = 360°, dry, 300 kW: P = 0.21.
  EXPECT_NEAR(PowerShare(300), 0.21f, 1e-6f);
  const float t = TimeTask(24, 360, 100, false, 300);
  EXPECT_NEAR(t, 76.65f, 0.01f);
  // The text drops the fraction: 76.65 * 1.5 = 114.975 s shows as 01:54, not 01:55.
  const struct { float factor; const char* text; } labels[] = {{1, "01:16"}, {1.2f, "01:31"}, {1.5f, "01:54"}};
  for (const auto& l : labels) EXPECT_EQ(TimeText(t * l.factor), l.text) << l.factor;
  // Rain takes 15 % longer; from 715 kW the time is halved.
  EXPECT_NEAR(TimeTask(24, 360, 100, true, 300), t * 1.15f, 0.01f);
  EXPECT_NEAR(TimeTask(24, 360, 100, false, 715), TimeTask(24, 360, 100, false, 0) * 0.5f, 0.01f);
  // Beyond 715 kW more power no longer shortens the time.
  EXPECT_NEAR(TimeTask(24, 360, 100, false, 2000), TimeTask(24, 360, 100, false, 715), 1e-4f);
}

TEST(TrackRules, PrizeAndItsSharesWithTheCap) {
  // 3430 / 2450 is 1.4 per metre, below the cap of five that the next cases reach.
  EXPECT_EQ(Prize(2450, 200), 3430);
  const struct { float share; int shown; } shares[] = {{1, 3430}, {0.7f, 2401}, {0.5f, 1715}};
  for (const auto& s : shares) EXPECT_EQ(PrizeShare(3430, s.share), s.shown) << s.share;
  EXPECT_EQ(Prize(1000, 715), 5000);
  EXPECT_EQ(Prize(1000, 5000), 5000);  // capped at five per metre
  EXPECT_EQ(PrizeShare(5, 0.5f), 2);   // 2.5 rounds to the even 2
  EXPECT_EQ(PrizeShare(7, 0.5f), 4);   // 3.5 rounds to the even 4
}

TEST(TrackRules, SegmentsAndTexts) {
  // One segment for each full 20 of length, with the rest dropped: 2450 / 20 = 122.5 gives 122,
  // and 4198.9 / 20 = 209.9 gives 209.
  EXPECT_EQ(SegmentCount(2450), 122);
  EXPECT_EQ(SegmentCount(4198.9f), 209);
  const struct { float t; const char* text; } times[] = {{0, "00:00"}, {59.99f, "00:59"}, {76.6f, "01:16"}, {600, "10:00"}};
  for (const auto& c : times) EXPECT_EQ(TimeText(c.t), c.text) << c.t;
  // With 15 as the second argument a day is 15 * 60 = 900 long, so 450 is noon. 460 is 24 * 460 /
  // 900 = 12.27 hours, shown as 12:16.
  const struct { float timeOfDay; const char* text; } clocks[] = {{450, "12:00"}, {225, "06:00"}, {0, "00:00"}, {460, "12:16"}, {899, "23:58"}};
  for (const auto& c : clocks) EXPECT_EQ(ClockText(c.timeOfDay, 15), c.text) << c.timeOfDay;
}

TEST(TrackRules, CupsByTimeLeftOnAnEightySecondTask) {
  // The countdown starts at 120 s.
  const struct { float left; Cup cup; float share; } cases[] = {
      {45, Cup::Gold, 1}, {40.01f, Cup::Gold, 1}, {30, Cup::Silver, 0.7f}, {20, Cup::Bronze, 0.5f}, {0.01f, Cup::Bronze, 0.5f}, {0, Cup::None, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CupFor(c.left, 80), c.cup) << c.left;
    EXPECT_EQ(CupShare(CupFor(c.left, 80)), c.share) << c.left;
  }
}

TEST(TrackRules, ProgressLabel) {
  // The position on the lap alone is ambiguous near the line, so the distance driven decides: 0.97
  // after 10 is a car that has not started, while 0.97 after 3000 is nearly round. Percentages are
  // cut, not rounded: 0.256 shows 25%.
  const struct { double p; bool finished; float distance; const char* text; } cases[] = {
      {0.97, false, 10, "0%"},     // waiting just behind the line at the start
      {0.0, false, 0, "0%"},
      {0.256, false, 800, "25%"},
      {0.97, false, 3000, "97%"},
      {0.0, false, 3000, "100%"},  // back on the line after a lap
      {0.4, true, 3000, "100%"},   // finished
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressText(c.p, c.finished, c.distance), c.text) << c.p << " " << c.distance;
}

}  // namespace
}  // namespace tv::racetrack
