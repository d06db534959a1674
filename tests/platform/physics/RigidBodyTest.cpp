/*
 * Checks how a rigid body moves under gravity, forces, drag, contacts and constraints, and how its
 * mass, centre of mass and transform can be changed while the simulation runs. A test sets up
 * bodies with the fixture, changes a property or applies a push, runs fixed steps and compares the
 * result with values worked out by hand. Many tests turn gravity off so that the effect under test
 * is the only one acting. A step is 0.02 s.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace tv::test {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, BoxFallsAndComesToRestOnTheGround) {
  Ground(0);
  RigidBody& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
  Steps(10);
  EXPECT_LT(box.position().y, 3.0f);
  EXPECT_LT(box.velocity().y, -1.0f);  // falling under gravity
  // The 2.5 m fall takes about 0.7 s, or 36 steps; the rest of the time lets the box settle.
  Steps(200);
  EXPECT_NEAR(box.position().y, 0.5f, 0.03f);  // half its height above the ground
  EXPECT_NEAR(box.velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(box.rotation(), Quaternion::identity()), 0.0f, 0.5f);
}

TEST_F(RigidBodyTest, FreeFallFollowsGravityAndStepLength) {
  RigidBody& ball = DynamicBox("Ball", {0, 100, 0});
  ball.angularDrag(0);
  Steps(50);  // one second
  EXPECT_NEAR(ball.velocity().y, -9.81f, 0.01f);
  // Velocity is updated before position, so the body falls slightly too far: 9.81 * 0.0004 * (1 +
  // 2 + ... + 50) = 5.00 m against the exact 4.905 m, an error of 0.10 m.
  EXPECT_NEAR(ball.position().y, 100 - 0.5f * 9.81f, 0.15f);  // semi-implicit Euler: within a step's worth
  physics.gravity({0, 0, 0});
  const Vector3 v = ball.velocity();
  Steps(10);
  EXPECT_NEAR((ball.velocity() - v).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
  physics.gravity({0, 0, 0});
  const float dt = time().fixedDeltaTime;
  struct Case {
    ForceMode mode;
    float expected;  // m/s along x after one step, for a push of 10 on a 2 kg body
  };
  // With a step of 0.02 s the rows come to 0.1, 0.2, 5 and 10 m/s. Force and Impulse are divided
  // by the 2 kg mass; Force and Acceleration are scaled by the step length.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * dt},
      {ForceMode::Acceleration, 10.0f * dt},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    RigidBody& b = DynamicBox("B", {0, 0, 0}, Vector3::one(), 2);
    Steps(1);
    b.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(b.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    // Removed at once, because the next body is created at the origin too and the two could
    // overlap.
    scene().DestroyImmediate(b.gameObject());
  }
}

TEST_F(RigidBodyTest, ForceAtPositionTurnsAndPointVelocityAddsTheTurn) {
  physics.gravity({0, 0, 0});
  RigidBody& b = DynamicBox("B", {0, 0, 0}, {2, 0.5f, 4}, 10);
  b.angularDrag(0);
  Steps(1);
  // A sideways push at the front turns the body about y (and moves it).
  b.AddForceAtPosition({100, 0, 0}, {0, 0, 2}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(b.velocity().x, 10.0f, 1e-3f);
  EXPECT_GT(std::fabs(b.angularVelocity().y), 0.5f);
  const Vector3 front = b.worldCenterOfMass() + Vector3(0, 0, 2);
  // The velocity of a point is the body's velocity plus the turn crossed with the arm from the
  // centre of mass. For a turn w about y and an arm of 2 m along z this adds 2w along x.
  const Vector3 expected = b.velocity() + Vector3::Cross(b.angularVelocity(), front - b.worldCenterOfMass());
  EXPECT_NEAR((b.GetPointVelocity(front) - expected).magnitude(), 0.0f, 1e-5f);
  EXPECT_GT(b.GetPointVelocity(front).x, b.velocity().x);  // the pushed end moves faster
}

TEST_F(RigidBodyTest, CentreOfMassFollowsCollidersUntilSet) {
  SceneObject& car = scene().CreateObject("Car");
  car.AddComponent<BoxCollider>(Vector3(2, 1, 4));
  SceneObject& roof = scene().CreateObject("Roof", &car.transform());
  roof.transform().localPosition({0, 1, 0});
  roof.AddComponent<BoxCollider>(Vector3(2, 1, 4));
  RigidBody& body = car.AddComponent<RigidBody>();
  Steps(1);
  EXPECT_NEAR(body.centerOfMass().y, 0.5f, 1e-4f);  // equal volumes: halfway
  body.centerOfMass({0, -0.3f, 0.2f});
  // The set value can be read back at once, without a step in between.
  EXPECT_NEAR(body.centerOfMass().y, -0.3f, 1e-5f);
  Steps(1);
  EXPECT_NEAR((body.worldCenterOfMass() - (car.transform().position() + Vector3(0, -0.3f, 0.2f))).magnitude(), 0, 1e-3f);
  body.ResetCenterOfMass();
  Steps(1);
  EXPECT_NEAR(body.centerOfMass().y, 0.5f, 1e-4f);
}

// Setting the centre of mass moves the mass, never the object: before the first step,
// after a step, and back to the colliders' own.
TEST_F(RigidBodyTest, SettingTheCentreOfMassLeavesTheObjectWhereItIs) {
  SceneObject& car = scene().CreateObject("Car");
  car.transform().position({3, 2, -1});
  car.AddComponent<BoxCollider>(Vector3(2, 1, 4));
  RigidBody& body = car.AddComponent<RigidBody>();
  body.useGravity(false);
  body.centerOfMass({0, -0.05f, 0.15f});  // before the body was ever built
  Steps(1);
  EXPECT_NEAR(Vector3::Distance(car.transform().position(), {3, 2, -1}), 0, 1e-5f);
  // The offset is added to the object's position: 2 - 0.05 = 1.95 and -1 + 0.15 = -0.85. The
  // object itself must stay at (3, 2, -1).
  EXPECT_NEAR(Vector3::Distance(body.worldCenterOfMass(), {3, 1.95f, -0.85f}), 0, 1e-5f);
  body.centerOfMass({0.2f, 0.1f, -0.3f});
  Steps(1);
  EXPECT_NEAR(Vector3::Distance(car.transform().position(), {3, 2, -1}), 0, 1e-5f);
  body.ResetCenterOfMass();
  Steps(2);
  EXPECT_NEAR(Vector3::Distance(car.transform().position(), {3, 2, -1}), 0, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(body.worldCenterOfMass(), {3, 2, -1}), 0, 1e-5f);
}

TEST_F(RigidBodyTest, MassChangesAtRunTime) {
  physics.gravity({0, 0, 0});
  RigidBody& b = DynamicBox("B", {0, 0, 0}, Vector3::one(), 4);
  Steps(1);
  b.mass(2);
  // 10 / 2 = 5 m/s proves that the new mass is in use; the old 4 kg would give 2.5.
  b.AddForce({10, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(b.velocity().x, 5.0f, 1e-4f);
  const uint64_t mark = Log::Mark();
  // A negative mass is refused with one warning, and the previous value stays.
  b.mass(-1);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
  EXPECT_EQ(b.mass(), 2.0f);
}

TEST_F(RigidBodyTest, DragSlowsAndLargeDragStopsWithoutReversing) {
  physics.gravity({0, 0, 0});
  RigidBody& b = DynamicBox("B", {0, 0, 0});
  b.velocity({10, 0, 0});
  b.drag(3);
  Steps(50);
  const float dt = time().fixedDeltaTime;
  // Each step divides the speed by 1 + 3 * 0.02 = 1.06, and 50 steps leave about 0.54 m/s. The
  // divisor is above one, so the speed shrinks without changing sign.
  EXPECT_NEAR(b.velocity().x, 10.0f * std::pow(1.0f / (1 + 3 * dt), 50.0f), 1e-3f);
  EXPECT_GT(b.velocity().x, 0.0f);
}

TEST_F(RigidBodyTest, TeleportedTransformMovesTheBodyBeforeTheNextStep) {
  Ground(0);
  RigidBody& box = DynamicBox("Box", {0, 0.5f, 0});
  Steps(20);
  box.transform().position({5, 3, 0});
  Steps(1);
  EXPECT_NEAR(box.position().x, 5.0f, 1e-4f);
  // One step of falling from y = 3 costs only about 4 mm, so a body still near its old height of
  // 0.5 would fail here.
  EXPECT_GT(box.position().y, 2.9f);
  Steps(150);
  EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box.position().x, 5.0f, 0.01f);
}

TEST_F(RigidBodyTest, KinematicBodyMovedByTransformPushesDynamicOne) {
  Ground(0);
  RigidBody& pusher = DynamicBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher.isKinematic(true);
  RigidBody& crate = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Steps(5);
  // The pusher moves 60 * 0.05 = 3 m, from x = -2 to 1. The gap to the crate is 1 m, so contact
  // comes after about 20 steps, and at the end the pusher's front face is at x = 1.5.
  for (int i = 0; i < 60; ++i) {
    pusher.transform().position(pusher.transform().position() + Vector3(0.05f, 0, 0));  // 2.5 m/s
    Steps(1);
  }
  EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);  // exactly where the transform put it
  EXPECT_GT(crate.position().x, 1.5f);            // pushed ahead of it
  EXPECT_NEAR(crate.position().z, 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, FreezeConstraintsHoldTheirAxes) {
  Ground(0);
  struct Case {
    uint32_t freeze;
    bool xMoves;
    bool turns;
  };
  const Case cases[] = {
      {Constraints::None, true, true},
      {Constraints::FreezePositionX, false, true},
      {Constraints::FreezeRotation, true, false},
      {Constraints::FreezeAll, false, false},
  };
  for (const Case& c : cases) {
    RigidBody& b = DynamicBox("B", {0, 2, 0});
    b.constraints(c.freeze);
    Steps(1);
    // Pushing 0.5 m above the centre gives the body both a speed of 5 m/s along x and a turn about
    // z, so one push tests both kinds of freeze. Five steps at that speed cover 0.5 m, well over
    // the 0.05 m threshold.
    b.AddForceAtPosition({5, 0, 0}, b.position() + Vector3(0, 0.5f, 0), ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(std::fabs(b.position().x) > 0.05f, c.xMoves) << c.freeze;
    EXPECT_EQ(Quaternion::Angle(b.rotation(), Quaternion::identity()) > 1.0f, c.turns) << c.freeze;
    if (c.freeze == Constraints::FreezeAll) {
      // Checked for FreezeAll alone, since in the other rows y is free and gravity pulls the body
      // down.
      EXPECT_NEAR(b.position().y, 2.0f, 1e-5f);
    }
    scene().DestroyImmediate(b.gameObject());
  }
}

TEST_F(RigidBodyTest, UseGravityOffFloats) {
  RigidBody& b = DynamicBox("B", {0, 5, 0});
  b.useGravity(false);
  Steps(30);
  EXPECT_NEAR(b.position().y, 5.0f, 1e-5f);
  b.useGravity(true);
  // In 0.6 s the body falls about 1.8 m, to near y = 3.2.
  Steps(30);
  EXPECT_LT(b.position().y, 4.5f);
}

TEST_F(RigidBodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
  Ground(0);
  RigidBody& b = DynamicBox("B", {0, 0.5f, 0});
  Steps(200);
  EXPECT_TRUE(b.IsSleeping());
  b.AddForce({0, 0, 50}, ForceMode::Impulse);
  // The push has to wake the body at once, before a step has run.
  EXPECT_FALSE(b.IsSleeping());
  Steps(5);
  EXPECT_GT(b.position().z, 0.1f);
}

TEST_F(RigidBodyTest, CompoundBodyOfChildCollidersRestsOnItsLowestPart) {
  Ground(0);
  SceneObject& car = scene().CreateObject("Car");
  car.transform().position({0, 2, 0});
  car.AddComponent<BoxCollider>(Vector3(2, 0.5f, 4));
  SceneObject& cabin = scene().CreateObject("Cabin", &car.transform());
  // The cabin's bottom is 0.75 + 0.5 = 1.25 m below the car's centre, lower than the car's own box
  // at 0.25 m, so the cabin carries the body at rest.
  cabin.transform().localPosition({0, -0.75f, 0});  // a part hanging below the body
  cabin.AddComponent<BoxCollider>(Vector3(1, 1, 2));
  car.AddComponent<RigidBody>().mass(1000);
  Steps(200);
  // The child box touches the ground: body centre 1.25 above it.
  EXPECT_NEAR(car.transform().position().y, 1.25f, 0.03f);
  // The child has no body, yet its transform must follow the parent: 1.25 - 0.75 = 0.5.
  EXPECT_NEAR(cabin.transform().position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace tv::test
