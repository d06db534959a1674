#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::test {
namespace {

// Reads where a body stands while the frame is drawn (between the physics world's
// BeforeRender and AfterRender), as the renderer sees it.
class DrawProbe : public EngineSystem {
 public:
  explicit DrawProbe(Ref<RigidBody> body) : body_(std::move(body)) {}
  void Render() override {
    if (body_) drawn.push_back(body_->transform().position().z);
  }
  std::vector<float> drawn;

 private:
  Ref<RigidBody> body_;
};

class DrawnPoseTest : public PhysicsFixture {
 protected:
  // A body gliding along +z at `speed` with no gravity or drag.
  RigidBody& Glider(float speed, Interpolation mode) {
    physics.gravity({0, 0, 0});
    RigidBody& b = DynamicBox("Glider", {0, 5, 0});
    b.angularDrag(0);
    b.interpolation(mode);
    Step(1);
    b.velocity({0, 0, speed});
    return b;
  }
};

TEST_F(DrawnPoseTest, DrawnPositionAdvancesEvenlyOnlyWhenInterpolated) {
  constexpr float kSpeed = 27.8f;  // m/s, 100 km/h
  constexpr float kFrame = 1.0f / 60;
  struct Case {
    Interpolation mode;
    bool even;  // every frame's advance within 5 % of speed × frame time
  };
  for (const Case c : {Case{Interpolation::Interpolate, true}, Case{Interpolation::None, false}}) {
    SCOPED_TRACE(c.even ? "interpolated" : "not interpolated");
    time().fixedDeltaTime = 0.02f;
    RigidBody& body = Glider(kSpeed, c.mode);
    DrawProbe probe{Ref<RigidBody>(body)};
    engine().AddSystem(probe, 1000);
    std::vector<float> api;
    for (int i = 0; i < 61; ++i) {
      Step(1, kFrame);
      api.push_back(body.drawnPosition().z);
    }
    engine().RemoveSystem(probe);
    ASSERT_EQ(probe.drawn.size(), api.size());
    int uneven = 0;
    for (size_t i = 2; i < api.size(); ++i) {  // past the first step's start-up
      const float advance = probe.drawn[i] - probe.drawn[i - 1];
      if (std::fabs(advance - kSpeed * kFrame) > 0.05f * kSpeed * kFrame) ++uneven;
      EXPECT_FLOAT_EQ(probe.drawn[i], api[i]) << "the renderer sees the drawn pose, frame " << i;
    }
    if (c.even)
      EXPECT_EQ(uneven, 0);
    else
      EXPECT_GT(uneven, 0);
    // The simulated pose is back in the transform once the frame is drawn.
    EXPECT_EQ(body.transform().position(), body.position());
    scene().Destroy(body.gameObject());
    Step(1);
  }
}

TEST_F(DrawnPoseTest, SimulationIsTheSameWithOrWithoutInterpolation) {
  // Each run in an engine of its own, so both start from the same clock and world.
  auto run = [](Interpolation mode) {
    Engine e(SettingsStore::InMemory(), 7);
    InstallPhysics(e);
    SceneObject& ground = e.scene().CreateObject("Ground");
    ground.transform().position({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{100, 1, 100});
    SceneObject& o = e.scene().CreateObject("Tumbler");
    o.transform().position({0, 3, 0});
    o.AddComponent<BoxCollider>(Vector3::one());
    RigidBody& box = o.AddComponent<RigidBody>();
    box.interpolation(mode);
    e.Step(1.0f / 60);
    box.velocity({4, 2, 7});
    box.angularVelocity({1, 3, 0.5f});
    for (int i = 0; i < 150; ++i) e.Step(1.0f / 75);  // frames that never line up with the steps
    return std::pair{box.position(), box.rotation().eulerAngles()};
  };
  const auto plain = run(Interpolation::None);
  const auto smooth = run(Interpolation::Interpolate);
  EXPECT_EQ(plain.first, smooth.first);  // bit for bit
  EXPECT_EQ(plain.second, smooth.second);
}

TEST_F(DrawnPoseTest, TeleportIsDrawnWhereItLandsNotBlendedFromWhereItWas) {
  time().fixedDeltaTime = 0.02f;
  RigidBody& body = Glider(10, Interpolation::Interpolate);
  Step(5, 1.0f / 60);
  body.transform().position({0, 5, 500});
  EXPECT_EQ(body.drawnPosition(), Vector3(0, 5, 500));  // before any step saw it
  Step(1, 1.0f / 60);
  EXPECT_GT(body.drawnPosition().z, 499.0f);
}

}  // namespace
}  // namespace tv::test
