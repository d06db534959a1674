// The impact arithmetic on its own: strength and spread, alignment, the seat zones
// and the vertex step, on single vertices whose movement can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "damage/DamageRules.h"

namespace tv::damage {
namespace {

// A step with the noise and the projection left out, so a vertex moves exactly by
// w × min(0.01e, f) × s × Y.
VertexStep PlainStep(float strength) {
  VertexStep st;
  st.e = std::pow(0.5f * std::sqrt(strength), 1.5f);
  st.Y = {0, -1, 0};
  st.d = {0, -1, 0};
  st.s = 1;
  st.seamless = true;
  st.perlin = false;
  return st;
}

TEST(DamageRulesTest, StrengthIsCappedAndAlignmentFollowsTheSurface) {
  const Vector3 car{0, 0, 0}, at{0, 1, 0};
  struct Case {
    const char* what;
    Vector3 force, normal;
    float m, s;
  };
  const Case cases[] = {
      {"straight at the car along the normal", {0, -4, 0}, {0, -1, 0}, 4, 1},
      {"above the cap deforms as the cap", {0, -250, 0}, {0, -1, 0}, 100, 1},
      {"away from the surface", {0, -4, 0}, {0, 1, 0}, 4, 0},
      {"along the surface", {0, -4, 0}, {1, 0, 0}, 4, 0},
      {"zero force", {0, 0, 0}, {0, -1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImpactMeasures im = MeasureImpact(c.force, Mathf::Infinity, c.normal, at, car, 100, 1);
    EXPECT_FLOAT_EQ(im.m, c.m);
    EXPECT_FLOAT_EQ(im.s, c.s);
    EXPECT_TRUE(std::isfinite(im.e) && std::isfinite(im.c));
  }
  // The worked figures: strength 4 spreads with e = 1, the cap with e = 11.18 and a reach of about 1.24.
  EXPECT_FLOAT_EQ(MeasureImpact({0, -4, 0}, Mathf::Infinity, {0, -1, 0}, at, car, 100, 1).e, 1);
  EXPECT_NEAR(MeasureImpact({0, -500, 0}, Mathf::Infinity, {0, -1, 0}, at, car, 100, 1).e, 11.18f, 0.01f);
  EXPECT_NEAR(VertexReach(11.18f), 1.24f, 0.01f);
  // The traffic form scales the strength itself.
  EXPECT_FLOAT_EQ(MeasureImpact({0, -4, 0}, Mathf::Infinity, {0, -1, 0}, at, car, 100, 1, 2).m, 8);
}

TEST(DamageRulesTest, SeatZonesHoldBackWhatIsNearThem) {
  Zones z;
  z.on = true;
  z.centre = {0, 0, 0};
  z.size = 0.7f;
  z.fade = 0.5f;
  struct Case {
    const char* what;
    Vector3 p;
    bool mirrored;
    float share;
  };
  const Case cases[] = {
      {"at the centre", {0, 0, 0}, false, 0},
      {"on the zone's edge", {0.7f, 0, 0}, false, 0},
      {"half way across the fade", {0.95f, 0, 0}, false, 0.5f},
      {"beyond the fade", {1.3f, 0, 0}, false, 1},
      {"far side, inside the mirrored zone", {2, 0, 0}, true, 0},
      {"between the two, the nearer decides", {1.05f, 0, 0}, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Zones zz = z;
    zz.mirrored = c.mirrored;
    zz.mirror = {2, 0, 0};
    EXPECT_NEAR(ZoneShare(zz, c.p), c.share, 1e-5f);
  }
  z.on = false;
  EXPECT_EQ(ZoneShare(z, {0, 0, 0}), 1);
  // A zero fade is a hard edge, never a division by zero.
  z.on = true;
  z.fade = 0;
  EXPECT_EQ(ZoneShare(z, {0.7f, 0, 0}), 0);
  EXPECT_EQ(ZoneShare(z, {0.7001f, 0, 0}), 1);
}

TEST(DamageRulesTest, VertexStepFallsOffWithDistanceAndStaysFinite) {
  const VertexStep st = PlainStep(4);  // e = 1: full step 0.01, reach 1
  struct Case {
    const char* what;
    Vector3 p;
    float moved;  // how far down it goes
  };
  const Case cases[] = {
      {"at the damage point: the full step", {0, 0, 0}, 0.01f},
      {"close by: still the cap", {0.05f, 0, 0}, 0.01f},
      {"half a unit: the fall-off 0.001 / 0.5", {0.5f, 0, 0}, 0.002f},
      {"at the reach: the threshold keeps it", {1, 0, 0}, 0},
      {"beyond", {3, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vector3> v{c.p};
    DeformVertices(v, st);
    EXPECT_TRUE(std::isfinite(v[0].y));
    EXPECT_NEAR(c.p.y - v[0].y, c.moved, 1e-6f);
  }
  // No alignment, no movement, although the vertex is in reach (its mesh is still marked).
  VertexStep flat = st;
  flat.s = 0;
  std::vector<Vector3> v{{0, 0, 0}};
  EXPECT_TRUE(DeformVertices(v, flat));
  EXPECT_EQ(v[0], Vector3(0, 0, 0));
  // Nothing in reach of a zero-strength impact.
  std::vector<Vector3> w{{0, 0, 0}};
  EXPECT_FALSE(DeformVertices(w, PlainStep(0)));
  EXPECT_EQ(w[0], Vector3(0, 0, 0));
}

TEST(DamageRulesTest, ZonesScaleTheVertexStep) {
  VertexStep st = PlainStep(100);
  st.point = {0, 0, 0};
  st.zones.on = true;
  st.zones.centre = {0.1f, 0, 0};
  st.zones.size = 0.3f;
  st.zones.fade = 0.4f;
  VertexStep open = st;
  open.zones.on = false;
  // Inside: no move; at size + fade / 2: half of what it moves without the zone.
  std::vector<Vector3> in{{0.2f, 0, 0}}, half{{0.6f, 0, 0}}, free{{0.6f, 0, 0}};
  DeformVertices(in, st);
  DeformVertices(half, st);
  DeformVertices(free, open);
  EXPECT_EQ(in[0], Vector3(0.2f, 0, 0));
  ASSERT_LT(free[0].y, 0);
  EXPECT_NEAR(half[0].y, free[0].y * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace tv::damage
