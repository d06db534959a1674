/*
 * Checks that a hinge holds, limits, springs and breaks as configured, and that the simulation
 * repeats itself bit for bit. The joint tests share a helper that builds a door and hinges it to a
 * given body or to the world; they then step the scene and read angles and positions. The
 * determinism test builds the same pile in two separate engines and compares hashes of the body
 * poses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

namespace tv::test {
namespace {

using JointTest = PhysicsFixture;

// A door of 1 × 2 × 0.1 hinged on its left edge to a fixed frame, axis up.
struct Door {
  // Both pointers refer to components that belong to the scene. The hinge pointer dangles once the
  // joint has broken and been destroyed, so a test that outlives a break needs a Ref.
  RigidBody* body;
  HingeJoint* hinge;
};

Door MakeDoor(Scene& scene, RigidBody* frame) {
  // The anchor is in the door's own space: the centre sits at x = 0.5, so -0.5 puts the hinge line
  // at x = 0, on the left edge. A null frame hinges the door to the world.
  SceneObject& d = scene.CreateObject("Door");
  d.transform().position({0.5f, 1, 0});
  d.AddComponent<BoxCollider>(Vector3(1, 2, 0.1f));
  RigidBody& body = d.AddComponent<RigidBody>();
  body.mass(10);
  HingeJoint& hinge = d.AddComponent<HingeJoint>();
  hinge.connectedBody(frame);
  hinge.anchor({-0.5f, 0, 0});
  hinge.axis({0, 1, 0});
  return {&body, &hinge};
}

TEST_F(JointTest, HingeKeepsTheAnchorAndSwingsWithinItsLimits) {
  physics.gravity({0, 0, 0});
  Door door = MakeDoor(scene(), nullptr);  // hinged to the world
  door.hinge->useLimits(true);
  door.hinge->limits({-30, 45});
  Steps(1);
  door.body->AddForceAtPosition({0, 0, 30}, {1, 1, 0}, ForceMode::Impulse);  // swing it: 3 m/s at the free edge
  float lowest = 0, highest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // The extremes are kept over the whole run because the door may swing back from a limit before
    // the last step.
    lowest = std::min(lowest, door.hinge->angle());
    highest = std::max(highest, door.hinge->angle());
    // The hinge edge stays where it was.
    const Vector3 edge = door.body->transform().TransformPoint({-0.5f, 0, 0});
    ASSERT_NEAR((edge - Vector3(0, 1, 0)).magnitude(), 0.0f, 0.03f) << i;
  }
  // Pushed one way it stops at one limit (which one depends on the sign of the swing).
  EXPECT_TRUE(highest > 40 || lowest < -25) << lowest << " " << highest;
  EXPECT_LT(highest, 48.0f);
  EXPECT_GT(lowest, -33.0f);
  EXPECT_FALSE(door.hinge->broken());
}

TEST_F(JointTest, SpringPullsTowardsItsTarget) {
  physics.gravity({0, 0, 0});
  Door door = MakeDoor(scene(), nullptr);
  door.hinge->useSpring(true);
  // The third number is the target angle, in degrees, which the door must have reached after six
  // seconds.
  door.hinge->spring({50, 10, 20});
  Steps(300);
  EXPECT_NEAR(door.hinge->angle(), 20.0f, 2.0f);
}

TEST_F(JointTest, HingeBreaksWhenStrainedAndDestroysItself) {
  SceneObject& frameObj = scene().CreateObject("Frame");
  frameObj.transform().position({0, 1, 0});
  frameObj.AddComponent<BoxCollider>(Vector3(0.1f, 2, 0.1f));
  RigidBody& frame = frameObj.AddComponent<RigidBody>();
  // A kinematic frame does not fall. If it dropped along with the door, the hinge would carry
  // hardly any load and would not break.
  frame.isKinematic(true);
  Door door = MakeDoor(scene(), &frame);
  door.hinge->breakForce(35);
  door.hinge->breakTorque(35);
  int breaks = 0;
  door.hinge->onBreak = [&](HingeJoint& j) {
    ++breaks;
    EXPECT_TRUE(j.broken());
  };
  // Unlike the raw pointer, the Ref tests false once the joint is gone, so it can be checked after
  // the break.
  Ref<HingeJoint> hinge(door.hinge);
  // Gravity alone (10 kg: about 100 N at the hinge) exceeds 35 N: it comes loose.
  Steps(5);
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(hinge);  // destroyed at the end of the frame
  const float y = door.body->position().y;
  Steps(20);
  EXPECT_LT(door.body->position().y, y - 0.3f);  // falls free

  // A strong hinge holds the same door.
  Door strong = MakeDoor(scene(), &frame);
  strong.body->transform().position({0.5f, 1, 3});
  strong.hinge->breakForce(1e6f);
  Ref<HingeJoint> kept(strong.hinge);
  Steps(20);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(strong.hinge->broken());
}

TEST_F(JointTest, HingeOnADetachedPartFollowsTheCarBody) {
  physics.gravity({0, 0, 0});
  RigidBody& car = DynamicBox("Car", {0, 0.5f, 0}, {2, 1, 4}, 1000);
  Door door = MakeDoor(scene(), &car);
  door.body->transform().position({1.5f, 0.5f, 0});
  door.hinge->anchor({-0.5f, 0, 0});
  Steps(1);
  car.velocity({0, 0, 5});
  // The car's velocity is set first because this line reads it. With a matching start the hinge
  // does not have to jerk the door up to speed.
  door.body->velocity(car.GetPointVelocity(door.body->position()));
  Steps(50);
  EXPECT_NEAR(door.body->position().z, car.position().z, 0.1f);
}

// ------------------------------------------------------------- determinism

uint64_t HashScene(Engine& e, int steps) {
  for (int i = 0; i < steps; ++i) e.Step(e.time().fixedDeltaTime);
  uint64_t h = 1469598103934665603ull;
  // The hash depends on the order in which bodies are visited, so equal hashes also need the same
  // order in both runs.
  for (RigidBody* b : e.scene().FindObjectsOfType<RigidBody>()) {
    const Vector3 p = b->position();
    const Quaternion q = b->rotation();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    unsigned char bytes[sizeof(values)];
    // Hashing the raw bytes makes a difference in the last bit of a float count, which a tolerance
    // would hide.
    std::memcpy(bytes, values, sizeof(values));
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  }
  return h;
}

void BuildPile(Scene& s) {
  SceneObject& g = s.CreateObject("Ground");
  g.transform().position({0, -0.5f, 0});
  g.AddComponent<BoxCollider>(Vector3(50, 1, 50));
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = s.CreateObject("Box" + std::to_string(i));
    // All values come from the index, with nothing random. For i = 5: x = 0.6, y = 6.1, z = 0.2, a
    // yaw of 35 degrees, a box, mass 6. The 1.1 m spacing keeps the unit-high shapes apart at the
    // start.
    o.transform().position({0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
    o.transform().eulerAngles({0, 7.0f * static_cast<float>(i), 0});
    if (i % 2)
      o.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    else
      o.AddComponent<SphereCollider>(0.5f);
    o.AddComponent<RigidBody>().mass(1 + static_cast<float>(i));
  }
}

TEST(DeterminismTest, TwoIdenticalRunsGiveIdenticalStates) {
  auto run = [] {
    Engine e(SettingsStore::InMemory());
    InstallPhysics(e);
    e.SetSceneBuilder(BuildPile);
    e.LoadSceneNow();
    // HashScene advances the engine, so the second hash is taken after 30 + 170 = 200 steps in
    // total.
    const uint64_t early = HashScene(e, 30);
    return std::pair{early, HashScene(e, 170)};
  };
  const auto a = run();
  const auto b = run();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  EXPECT_NE(a.first, a.second);  // the pile moved in between
}

}  // namespace
}  // namespace tv::test
