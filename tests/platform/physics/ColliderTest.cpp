/*
 * Checks collision shapes through their effects in a stepped physics world: where bodies come to
 * rest, what rays hit, and which body a collider belongs to. Tests build objects with the
 * fixture's helpers or by hand, run fixed steps so that bodies are built and settle, then compare
 * positions with values worked out from the shape sizes. Resting heights are half the scaled
 * height of the shape above ground at y = 0. Bounds are the exception to stepping: they are read
 * straight after the transform changes.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace tv::test {
namespace {

using ColliderTest = PhysicsFixture;

// A flat 20 × 20 quad at y = 0 (two triangles) and a unit cube's corners.
std::vector<Vector3> QuadVertices() { return {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}; }
// Both triangles are wound so that (second - first) × (third - first) points along +y, and they
// share the diagonal from corner 0 to corner 2.
std::vector<uint32_t> QuadIndices() { return {0, 2, 1, 0, 3, 2}; }
std::vector<Vector3> CubeVertices() {
  std::vector<Vector3> v;
  // The three low bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (0.5,
  // -0.5, 0.5).
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  return v;
}

TEST_F(ColliderTest, BoxRestsOnAStaticTriangleMeshAndRaysHitItFromAbove) {
  SceneObject& ground = scene().CreateObject("Road");
  ground.AddComponent<MeshCollider>(QuadVertices(), QuadIndices());
  RigidBody& box = DynamicBox("Box", {0, 2, 0});
  Steps(150);
  EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
  CastHit hit;
  // At x = z = 3 the ray lands right on the shared diagonal, so it also shows that there is no gap
  // along the seam.
  ASSERT_TRUE(physics.Raycast({3, 5, 3}, Vector3::down(), hit, 10));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(ColliderTest, ConvexMeshOnADynamicBodyFallsLikeABox) {
  Ground(0);
  SceneObject& o = scene().CreateObject("Hull");
  o.transform().position({0, 2, 0});
  // The index list is empty because a convex shape is made from its points alone.
  o.AddComponent<MeshCollider>(CubeVertices(), std::vector<uint32_t>{}, true);
  RigidBody& body = o.AddComponent<RigidBody>();
  Steps(150);
  EXPECT_NEAR(body.position().y, 0.5f, 0.06f);
}

TEST_F(ColliderTest, MeshWithBadIndicesWarnsAndKeepsTheGoodTriangles) {
  const uint64_t mark = Log::Mark();
  SceneObject& o = scene().CreateObject("Mesh");
  // The first three indices form a good triangle, the next three name vertex 9 of only four, and
  // the last 1 is left over without a full triangle. Both faults together give a single warning,
  // and 3 indices remain.
  MeshCollider& m = o.AddComponent<MeshCollider>(QuadVertices(), std::vector<uint32_t>{0, 2, 1, 0, 3, 9, 1});
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
  EXPECT_EQ(m.indices().size(), 3u);
  EXPECT_TRUE(physics.Raycast({5, 1, -5}, Vector3::down(), 2));  // inside the kept triangle
}

TEST_F(ColliderTest, BoundsFollowTheTransformAtOnce) {
  SceneObject& o = scene().CreateObject("Box");
  BoxCollider& box = o.AddComponent<BoxCollider>(Vector3(2, 1, 4), Vector3(0, 0.5f, 0));
  o.transform().position({10, 0, 0});
  o.transform().localScale({2, 1, 1});
  Bounds b = box.bounds();
  EXPECT_NEAR((b.center - Vector3(10, 0.5f, 0)).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR((b.size() - Vector3(4, 1, 4)).magnitude(), 0.0f, 1e-5f);
  // A quarter turn swaps the x and z extents, and since the scaled box is 2 × 2 = 4 wide and 4
  // deep, its bounds keep their size.
  o.transform().eulerAngles({0, 90, 0});
  b = box.bounds();
  EXPECT_NEAR((b.size() - Vector3(4, 1, 4)).magnitude(), 0.0f, 1e-4f);
  SphereCollider& s = o.AddComponent<SphereCollider>(0.5f);
  EXPECT_NEAR(s.bounds().size().y, 1.0f, 1e-5f);
}

TEST_F(ColliderTest, ScaledCollidersCollideAtTheirScaledSize) {
  Ground(0);
  RigidBody& box = DynamicBox("Box", {0, 3, 0});
  box.transform().localScale({1, 2, 1});
  SceneObject& ball = scene().CreateObject("Ball");
  ball.transform().position({5, 3, 0});
  ball.transform().localScale({3, 3, 3});
  ball.AddComponent<SphereCollider>(0.5f);
  RigidBody& ballBody = ball.AddComponent<RigidBody>();
  Steps(200);
  // The box is 1 × 2 = 2 high and rests with its centre at 1; the ball's radius is 0.5 × 3 = 1.5.
  EXPECT_NEAR(box.position().y, 1.0f, 0.03f);
  EXPECT_NEAR(ballBody.position().y, 1.5f, 0.03f);
}

TEST_F(ColliderTest, PartLeavingTheCompoundGetsItsOwnBody) {
  // Without gravity the velocities change only by what the test sets, so they can be compared
  // after a step.
  physics.gravity({0, 0, 0});
  SceneObject& car = scene().CreateObject("Car");
  car.AddComponent<BoxCollider>(Vector3(2, 1, 4));
  RigidBody& carBody = car.AddComponent<RigidBody>();
  carBody.mass(1000);
  SceneObject& door = scene().CreateObject("Door", &car.transform());
  door.transform().localPosition({1.5f, 0, 0});
  BoxCollider& doorBox = door.AddComponent<BoxCollider>(Vector3(0.1f, 1, 1));
  Steps(1);
  EXPECT_EQ(doorBox.attachedRigidbody(), &carBody);
  const Vector3 before = carBody.centerOfMass();
  EXPECT_GT(before.x, 0.0f);  // the door pulls the centre towards it

  carBody.angularVelocity({0, 1, 0});
  carBody.velocity({0, 0, 3});
  // Detach: unparent, own body, starting with the car's motion at its place.
  door.transform().SetParent(nullptr);
  RigidBody& doorBody = door.AddComponent<RigidBody>();
  doorBody.mass(0.1f);
  // The door's speed is taken from the car while the car still has the motion set above; a new
  // body would otherwise start at rest.
  doorBody.velocity(carBody.GetPointVelocity(door.transform().position()));
  doorBody.angularVelocity(carBody.angularVelocity());
  Steps(1);
  EXPECT_EQ(doorBox.attachedRigidbody(), &doorBody);
  // With the door gone only the car's own centred box is left, so the centre of mass must move
  // back to x = 0.
  EXPECT_NEAR(carBody.centerOfMass().x, 0.0f, 1e-4f);
  EXPECT_NEAR(doorBody.velocity().z, 3.0f - 1.5f, 0.05f);  // ω × r: 1 rad/s about y at x = 1.5
  CastHit hit;
  // The ray comes from the door's outer side, so it meets the door before the car, and the hit
  // must name the door's new body.
  ASSERT_TRUE(physics.Raycast(door.transform().position() + Vector3(5, 0, 0), Vector3::left(), hit, 10));
  EXPECT_EQ(hit.rigidbody, &doorBody);
}

TEST_F(ColliderTest, StaticColliderFollowsItsTransform) {
  SceneObject& gate = StaticBox("Gate", {0, 0.5f, 5}, {4, 1, 0.2f});
  RigidBody& box = DynamicBox("Box", {0, 0.5f, 0});
  box.useGravity(false);
  // This step puts the gate into the world at z = 5, so the move that follows tests an existing
  // static shape and not a first build.
  Steps(1);
  gate.transform().position({0, 0.5f, 2});
  box.velocity({0, 0, 2});
  EventLog& log = box.gameObject().AddComponent<EventLog>();
  Steps(50);
  ASSERT_EQ(log.collisions.size(), 1u);
  // The gate's near face is at 2 - 0.1 = 1.9 and the box reaches 0.5 ahead of its centre, so it
  // stops near 1.4; at the old place it could have gone on to about 4.4.
  EXPECT_LT(box.position().z, 1.5f);  // stopped by the gate where it is now
}

}  // namespace
}  // namespace tv::test
