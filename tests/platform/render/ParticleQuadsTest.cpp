// The quads particles are drawn with: streaks along the motion past the camera,
// never thinner than the pixels asked for, showers of drops, smoke that spreads.
#include <gtest/gtest.h>

#include "platform/render/ParticleQuads.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class ParticleQuadsTest : public test::EngineFixture {
 protected:
  ParticleQuadsTest() : rw(InstallRenderer(engine())) {}
  // One drop 10 m in front of a camera at the origin looking along +z.
  ParticleSystem& OneDrop(Vector3 velocity) {
    ParticleSystem& ps = scene().CreateObject("drops").AddComponent<ParticleSystem>();
    ps.Stop();
    ps.emitOffset = {0, 0, 10};
    ps.startSpeed = 0;
    ps.startVelocity = velocity;
    ps.gravity = {};
    ps.look = ParticleLook::Streak;
    ps.startSize = 0.3f;
    ps.streakShutter = 0.05f;
    ps.streakMaxLength = 3;
    ps.streakPixels = 2;
    ps.Emit(1);
    return ps;
  }
  std::vector<ParticleQuad> Quads(const ParticleSystem& ps, Vector3 cameraVelocity) const {
    std::vector<ParticleQuad> out;
    ParticleView view{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, cameraVelocity, 600};
    AppendParticleQuads(ps, Color::white(), view, out);
    return out;
  }
  RenderWorld& rw;
};

TEST_F(ParticleQuadsTest, AStreakRunsAlongTheMotionPastTheCamera) {
  struct Case {
    const char* what;
    Vector3 fall, camera;
    float length;         // m, end to end
    Vector3 direction;    // of the streak's motion past the camera
  } cases[] = {
      {"a drop past a camera at rest", {0, -10, 0}, {}, 0.5f, {0, -1, 0}},
      {"the camera driving sideways slants it", {0, -10, 0}, {-10, 0, 0}, 0.5f * 1.41421f, {0.7071f, -0.7071f, 0}},
      {"too fast: the longest streak", {0, -10, 0}, {-100, 0, 0}, 3, {0.995f, -0.0995f, 0}},
      {"moving with the camera: the shortest", {5, 0, 0}, {5, 0, 0}, 0.3f, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem& ps = OneDrop(c.fall);
    const std::vector<ParticleQuad> q = Quads(ps, c.camera);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].halfY.magnitude() * 2, c.length, 1e-3f);
    EXPECT_GT(Vector3::Dot(q[0].halfY.normalized(), c.direction), 0.99f);
    // The head where the drop is, the tail behind it.
    EXPECT_NEAR((q[0].centre + q[0].halfY - Vector3{0, 0, 10}).magnitude(), 0, 1e-3f);
    // Two pixels wide where it is, at 600 px per metre one metre away, across the motion.
    EXPECT_NEAR(q[0].halfX.magnitude() * 2, 2.0f * q[0].centre.magnitude() / 600, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(q[0].halfX, q[0].halfY), 0, 1e-5f);
    ps.gameObject().SetActive(false);
  }
}

TEST_F(ParticleQuadsTest, AShowerDrawsItsDropsThroughItsBoxAndSmokeSpreads) {
  ParticleSystem& rain = OneDrop({0, -10, 0});
  rain.dropsPerParticle = 50;
  rain.clusterBox = {4, 2, 6};
  const std::vector<ParticleQuad> drops = Quads(rain, {});
  ASSERT_EQ(drops.size(), 50u);
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const ParticleQuad& d : drops) {
    const Vector3 head = d.centre + d.halfY;
    lo = Vector3::Min(lo, head);
    hi = Vector3::Max(hi, head);
  }
  EXPECT_LE(hi.x - lo.x, 4.001f);
  EXPECT_GT(hi.x - lo.x, 2.5f) << "spread through the box, not piled up";
  EXPECT_GT(hi.z - lo.z, 4.0f);
  EXPECT_NEAR((lo.z + hi.z) * 0.5f, 10, 1.0f);

  ParticleSystem& smoke = scene().CreateObject("smoke").AddComponent<ParticleSystem>();
  smoke.Stop();
  smoke.emitOffset = {0, 0, 10};
  smoke.startSize = 0.5f;
  smoke.sizeOverLife = 4;
  smoke.startLifetime = 1;
  smoke.gravity = {};
  smoke.Emit(1);
  EXPECT_NEAR(Quads(smoke, {})[0].halfX.magnitude() * 2, 0.5f, 1e-4f);
  RunFor(0.5f);
  const std::vector<ParticleQuad> half = Quads(smoke, {});
  ASSERT_EQ(half.size(), 1u);
  EXPECT_NEAR(half[0].halfX.magnitude() * 2, 0.5f * 2.5f, 0.05f) << "half way to four times its size";
  EXPECT_NEAR(half[0].color.a, 0.5f, 0.05f) << "and half faded";
}

}  // namespace
}  // namespace tv
