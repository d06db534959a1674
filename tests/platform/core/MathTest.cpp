// The math helpers where their conventions bite: angles across 0/360, rounding
// halves to even, rotation order and handedness.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Math.h"

namespace tv {
namespace {

// Checks the math helpers against worked values and identities. Scalar functions run through small
// tables of cases, random numbers are held to bounds over many draws, and ExpectVec compares
// vectors component by component. Rotations are compared by what they do to a vector or by the
// absolute value of their dot product, since q and -q are the same rotation.
TEST(Mathf, RoundsHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where rounding away from zero
  // would give 1 and 3. The values 0.49 and 2.51 are no ties and go to the nearest integer.
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {2.51f, 3}, {-2.5f, -2}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, AngleHelpersTakeTheShortWay) {
  struct Case {
    float a, b, t, lerp, delta;
  };
  // The interpolated angle is not wrapped: 350 plus half of +20 is 360, and an answer of 0 would
  // fail. The delta is signed, and an exact half turn counts as +180.
  const Case cases[] = {
      {350, 10, 0.5f, 360, 20},  // across 0/360: through 360, not 180
      {10, 350, 0.5f, 0, -20},
      {0, 180, 0.5f, 90, 180},
      {90, -270, 1.0f, 90, 0},  // same direction
      {0, 720 + 30, 2.0f, 30, 30},  // t clamps to 1
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.lerp, 1e-4) << c.a << "->" << c.b;
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4) << c.a << "->" << c.b;
  }
}

TEST(Mathf, RepeatPingPongInverseLerpMoveTowards) {
  // Repeat wraps negative input upward into the range, so -1 becomes 2, where fmod would leave -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
  // With length 2 the value rises to 2 and falls back to 0 every 4 units: 3 is on the way down at
  // 1, and 5 is on the way up at 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0) << "no division by zero";
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  float v = 0, x = 0;
  float maxSeen = 0;
  for (int i = 0; i < 200; ++i) {
    // The velocity v is carried from call to call, so the loop must keep passing the same
    // variable. The 200 frames make about 3.3 s, some eleven smoothing times.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    maxSeen = std::max(maxSeen, x);
  }
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_LE(maxSeen, 10.0f);
  float av = 0;
  // Five smoothing times in one step bring the angle close to 370, so a result wrapped back to
  // about 10 would fail too.
  float a = Mathf::SmoothDampAngle(350, 10, av, 0.1f, 0.5f);
  EXPECT_GT(a, 350) << "goes up through 360, not down through 180";
}

TEST(Mathf, PerlinNoiseIsSmoothAndInRange) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    // The steps are fractions because classic Perlin noise has the same value at all whole
    // coordinates, which would defeat the check on variation.
    const float x = i * 0.037f, y = i * 0.021f;
    const float n = Mathf::PerlinNoise(x, y);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.4f) << "the field must actually vary";
}

TEST(RandomTest, IntRangeExcludesTopFloatRangeIncludesIt) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty integer range gives back its bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32()) << "same seed, same numbers";
}

void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, HandednessAndEulerOrder) {
  ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // z first, then x, then y.
  const Quaternion q = Quaternion::Euler(30, 60, 45);
  // The product applies from right to left, so the rightmost factor turns the vector first.
  const Quaternion manual = Quaternion::AngleAxis(60, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                            Quaternion::AngleAxis(45, Vector3::forward());
  EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.0f, 1e-5);
  struct Case {
    Vector3 euler;
  };
  // Several sets of angles can describe one rotation, so the angles read back are turned into a
  // rotation again before comparing, not matched number by number.
  for (Vector3 e : {Vector3{30, 60, 45}, Vector3{350, 10, 200}, Vector3{0, 270, 0}, Vector3{80, 0, 0}}) {
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    EXPECT_NEAR(std::fabs(Quaternion::Dot(Quaternion::Euler(back), Quaternion::Euler(e))), 1.0f, 1e-4);
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
}

TEST(QuaternionTest, LookRotationSlerpInverse) {
  const Vector3 dir = Vector3{1, 0, 1}.normalized();
  ExpectVec(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
  ExpectVec(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());  // degenerate up
  const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 110, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 60, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(a, b), 100, 1e-3);
  ExpectVec(Quaternion::Inverse(b) * (b * Vector3{1, 2, 3}), {1, 2, 3});
  // Opposite vectors have a zero cross product and so give no rotation axis; any perpendicular one
  // has to serve.
  ExpectVec(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(), Vector3::back());
}

TEST(MatrixTest, TrsInverseAndProjection) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  const Vector3 p{0.5f, -1, 4};
  ExpectVec(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);
  // Points in front of the camera have positive z here, and depth runs from -1 to 1.
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4) << "near plane maps to -1";
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1000}).z, 1, 1e-3) << "far plane maps to 1";
}

TEST(BoundsTest, EncapsulateAndIntersect) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3{3, 0, 0});
  ExpectVec(b.min(), {-1, -1, -1});
  ExpectVec(b.max(), {3, 1, 1});
  EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
  // The grown box ends at x = 3 and this one starts there, so touching faces count as an
  // intersection. The next box starts at 4 and misses.
  EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));
  EXPECT_TRUE(Rect(0, 0, 10, 5).Contains({9.9f, 4.9f}));
  // The right edge of a Rect is outside it.
  EXPECT_FALSE(Rect(0, 0, 10, 5).Contains({10, 1}));
}

}  // namespace
}  // namespace tv
