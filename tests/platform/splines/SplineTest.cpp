/*
 * Checks the spline and the road built from it by properties that must hold for any seeded loop,
 * not against stored coordinates. JaggedLoop makes the points from a seed, Closed turns them into
 * a spline ready for queries, and the tests go back and forth between percent along the road and
 * position in space. Round trips are compared as distances between positions, because on a closed
 * loop percent 0 and percent 1 are the same place. The last test cuts one loop into pieces and
 * checks that they join.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/math/Random.h"
#include "platform/splines/RoadRibbon.h"
#include "platform/splines/Spline.h"

namespace tv {
namespace {

// A closed loop like the generated tracks: a square of 100 m steps whose inner
// points are pushed up to 45 m sideways and a few metres up or down, with a hill.
std::vector<SplinePoint> JaggedLoop(int perSide, uint64_t seed) {
  Random r(seed);
  std::vector<SplinePoint> pts;
  const float d = 100;
  for (int i = 0; i < 4 * perSide; ++i) {
    const int side = i / perSide, k = i % perSide;
    // With perSide 4, point 6 is on side 1 with k 2, so along is 200, far is 400 and the point
    // starts at (400, 0, 200).
    const float along = d * static_cast<float>(k), far = d * static_cast<float>(perSide);
    Vector3 p = side == 0 ? Vector3{along, 0, 0}
              : side == 1 ? Vector3{far, 0, along}
              : side == 2 ? Vector3{far - along, 0, far}
                          : Vector3{0, 0, far - along};
    // Corners stay unmoved at height 0. Sides 0 and 2 run along x and are pushed in z, sides 1 and
    // 3 the reverse, so a push moves a point across the road and not along it.
    if (k != 0) {
      const float push = static_cast<float>(r.Range(-45, 45));
      p += (side % 2 == 0 ? Vector3{0, 0, push} : Vector3{push, 0, 0});
      p.y = r.Range(-5.0f, 5.0f) + (side == 1 ? 20.0f : 0.0f);
    }
    pts.push_back({p});
  }
  return pts;
}

Spline Closed(const std::vector<SplinePoint>& pts) {
  Spline s;
  s.SetPoints(pts);
  s.Close();
  // Comes last so that it sees both the points and the closing.
  s.Rebuild();
  return s;
}

TEST(Spline, EvaluateThenProjectReturnsToTheSamePlaceOverAWholeTrack) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    const Spline s = Closed(JaggedLoop(6, seed));
    double worst = 0;
    for (int i = 0; i < 4000; ++i) {
      const double p = i / 4000.0;
      const Vector3 at = s.EvaluatePosition(p);
      worst = std::max(worst, static_cast<double>((s.EvaluatePosition(s.Project(at)) - at).magnitude()));
    }
    EXPECT_LT(worst, 0.01) << "seed " << seed;
  }
}

TEST(Spline, ProjectFindsTheNearestPlaceFromBesideTheRoad) {
  const Spline s = Closed(JaggedLoop(5, 7));
  for (int i = 0; i < 200; ++i) {
    const SplineSample at = s.Evaluate(i / 200.0);
    // Three metres to the side (within the road) projects back onto the same place.
    const Vector3 beside = at.position + at.right * 3.0f;
    // Fails if Project jumps to another stretch of the loop or slides along this one by more than
    // 5 cm.
    EXPECT_LT((s.EvaluatePosition(s.Project(beside)) - at.position).magnitude(), 0.05f) << i;
  }
}

TEST(Spline, FrameNeverFlipsAndStaysUpright) {
  const Spline s = Closed(JaggedLoop(10, 11));
  SplineSample last = s.Evaluate(0);
  const int steps = static_cast<int>(s.length() / 0.5);
  for (int i = 1; i <= steps; ++i) {
    const SplineSample now = s.Evaluate(static_cast<double>(i) / steps);
    // Samples lie about half a metre apart, and 0.95 allows a turn of about 18 degrees between
    // them; a flipped axis would give a value near -1.
    ASSERT_GT(Vector3::Dot(now.right, last.right), 0.95f) << "at " << now.percent;
    ASSERT_GT(Vector3::Dot(now.forward, last.forward), 0.95f) << "at " << now.percent;
    ASSERT_GT(now.up.y, 0.9f) << "at " << now.percent;
    // Right-handed and orthonormal.
    ASSERT_NEAR(Vector3::Dot(now.right, now.forward), 0, 1e-3);
    // Mirrored axes would give -1 here and still pass the perpendicular check above.
    ASSERT_NEAR(Vector3::Dot(Vector3::Cross(now.up, now.forward), now.right), 1, 1e-3);
    last = now;
  }
}

TEST(Spline, ArcLengthMatchesAFinePolylineWithinATenthOfAPercent) {
  for (int perSide : {2, 5, 10}) {
    const Spline s = Closed(JaggedLoop(perSide, 5));
    double fine = 0;
    Vector3 prev = s.EvaluateSpan(0, 0);
    for (std::size_t k = 0; k < s.spanCount(); ++k)
      for (int j = 1; j <= 20000; ++j) {
        const Vector3 p = s.EvaluateSpan(k, j / 20000.0);
        // prev carries over from one span to the next, so j starts at 1 and no joint is counted
        // twice.
        fine += (p - prev).magnitude();
        prev = p;
      }
    EXPECT_NEAR(s.length(), fine, fine * 0.001) << perSide;
    EXPECT_NEAR(s.CalculateLength(0.25, 0.75), fine * 0.5, fine * 0.001);
  }
}

TEST(Spline, PercentIsAFractionOfTheLengthAndPassesThroughEveryPoint) {
  const std::vector<SplinePoint> pts = JaggedLoop(4, 9);
  const Spline s = Closed(pts);
  // Equal percent steps are equal steps along the road.
  const double step = s.length() / 100;
  for (int i = 0; i < 100; ++i) {
    double along = 0;
    // Fifty short chords follow the bends inside one percent; a single chord would cut across them
    // and come out short.
    for (int j = 0; j < 50; ++j)
      along += (s.EvaluatePosition((i + (j + 1) / 50.0) / 100.0) - s.EvaluatePosition((i + j / 50.0) / 100.0)).magnitude();
    EXPECT_NEAR(along, step, step * 0.005) << i;
  }
  EXPECT_LT((s.EvaluatePosition(0) - pts[0].position).magnitude(), 1e-3f);
  EXPECT_LT((s.EvaluatePosition(1) - pts[0].position).magnitude(), 1e-3f);  // closed: the end is the start
  EXPECT_LT((s.EvaluatePosition(1.25) - s.EvaluatePosition(0.25)).magnitude(), 1e-3f);
  for (const SplinePoint& p : pts) EXPECT_LT((s.EvaluatePosition(s.Project(p.position)) - p.position).magnitude(), 0.01f);
}

TEST(Spline, TooFewOrRepeatedPointsGiveNoNonsense) {
  Spline two;
  two.SetPoints({{{0, 0, 0}}, {{10, 0, 0}}});
  two.Close();
  two.Rebuild();
  EXPECT_TRUE(two.empty());  // a closed spline needs three points
  EXPECT_EQ(two.Project({5, 0, 5}), 0);

  Spline repeated;
  // The first two points coincide, so one span has no length, and dividing by that length would
  // give values that are not finite.
  repeated.SetPoints({{{0, 0, 0}}, {{0, 0, 0}}, {{50, 0, 0}}, {{50, 0, 50}}, {{0, 0, 50}}});
  repeated.Close();
  repeated.Rebuild();
  ASSERT_FALSE(repeated.empty());
  for (int i = 0; i <= 100; ++i) {
    const SplineSample at = repeated.Evaluate(i / 100.0);
    ASSERT_TRUE(std::isfinite(at.position.x) && std::isfinite(at.forward.x) && std::isfinite(at.right.z)) << i;
  }
  // The sides of the 50 m square add up to 200 m; 190 leaves some room for the measuring.
  EXPECT_GT(repeated.length(), 190);
}

TEST(RoadRibbon, NeighbouringPiecesMeetWithoutAGapOrAStep) {
  const Spline s = Closed(JaggedLoop(4, 3));
  const RoadProfile profile;
  const int n = 7;
  std::vector<RoadPiece> pieces;
  std::vector<Vector3> origins;
  for (int k = 0; k < n; ++k) {
    origins.push_back(s.EvaluatePosition(static_cast<double>(k) / n));
    pieces.push_back(BuildRoadPiece(s, static_cast<double>(k) / n, static_cast<double>(k + 1) / n, profile, origins.back()));
  }
  for (int k = 0; k < n; ++k) {
    const RoadPiece& a = pieces[static_cast<size_t>(k)];
    // The last piece is compared with the first, as its end at 7/7 is the start of the loop.
    const RoadPiece& b = pieces[static_cast<size_t>((k + 1) % n)];
    const Vector3 oa = origins[static_cast<size_t>(k)], ob = origins[static_cast<size_t>((k + 1) % n)];
    // The surface's last row of one piece is the next piece's first row.
    const size_t last = a.surfaceVertices.size() - 2;
    // Vertices are relative to the origin given to BuildRoadPiece, so each piece's own origin is
    // added back first.
    for (size_t j = 0; j < 2; ++j)
      EXPECT_LT(((a.surfaceVertices[last + j] + oa) - (b.surfaceVertices[j] + ob)).magnitude(), 1e-3f) << k;
    EXPECT_FALSE(a.road->submeshes[kAsphalt].empty());
    EXPECT_FALSE(a.road->submeshes[kMarkings].empty());
    EXPECT_FALSE(a.wallIndices.empty());
  }
}

}  // namespace
}  // namespace tv
