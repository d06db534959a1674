/*
 * Checks the physics world's spatial queries (ray, sphere and box casts, overlaps and yes/no
 * checks) against boxes whose faces lie at distances that can be worked out by hand. A test places
 * colliders through the fixture's helpers, queries the world through `physics`, and compares what
 * was found, how far away it was and in what order. Many tests query without stepping, so
 * colliders just created must already be visible; others step first, or sync by hand, where a body
 * or a moved transform is involved. Tolerances are tight because shapes and positions are simple
 * numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

namespace tv::test {
namespace {

using QueryTest = PhysicsFixture;

// One wall is met by three shapes from the same origin. The distance is how far the shape's centre
// travels, so it shrinks by the shape's reach: 9.5 for the ray, 9.5 - 0.5 = 9.0 for the sphere,
// 9.5 - 0.25 = 9.25 for the box, whose size is given as half extents. The contact point stays on
// the face at z = 9.5 for all three.
TEST_F(QueryTest, CastsReportDistancePointAndNormal) {
  Ground(0);
  StaticBox("Wall", {0, 1, 10}, {4, 2, 1});  // near face at z = 9.5
  struct Case {
    const char* cast;
    float distance;  // to the wall along +z from (0, 1, 0)
  };
  const Case cases[] = {{"ray", 9.5f}, {"sphere", 9.0f}, {"box", 9.25f}};
  for (const Case& c : cases) {
    CastHit hit;
    bool found = false;
    const Vector3 origin{0, 1, 0};
    if (std::string(c.cast) == "ray") found = physics.Raycast(origin, Vector3::forward(), hit, 20);
    if (std::string(c.cast) == "sphere") found = physics.SphereCast(origin, 0.5f, Vector3::forward(), hit, 20);
    if (std::string(c.cast) == "box")
      found = physics.BoxCast(origin, {0.25f, 0.25f, 0.25f}, Vector3::forward(), hit, Quaternion::identity(), 20);
    ASSERT_TRUE(found) << c.cast;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.cast;
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f) << c.cast;
    EXPECT_NEAR(Vector3::Dot(hit.normal, Vector3::back()), 1.0f, 1e-3f) << c.cast;
    EXPECT_EQ(hit.gameObject()->name(), "Wall") << c.cast;
    // The wall has a collider but no RigidBody, so the hit must say so with a null body.
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
  // The range is a hard limit: 9.4 stops 0.1 short of the face at 9.5.
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, Vector3::forward(), 9.4f));  // too short
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, Vector3::back(), 20));
}

TEST_F(QueryTest, DownwardRayFindsTheGroundAndABodyOnIt) {
  Ground(0);
  // A unit box centred at y = 0.5 has its top at y = 1, so a ray from y = 5 travels 4 to it and 5
  // to the ground. It spans x 2.5 to 3.5, leaving the ray at x = 0 clear. The box is dynamic and
  // has been through a step, hence the looser tolerance on its distance.
  RigidBody& box = DynamicBox("Box", {3, 0.5f, 0});
  Steps(1);
  CastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, Vector3::down(), hit, 10));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_EQ(hit.gameObject()->name(), "Ground");
  ASSERT_TRUE(physics.Raycast({3, 5, 0}, Vector3::down(), hit, 10));
  EXPECT_EQ(hit.rigidbody, &box);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
}

// A car's wheels cast short rays onto long road boxes every step: the distance must not
// depend on the box's size or on where along it the ray lands.
TEST_F(QueryTest, RaysOntoLargeBoxesAreExact) {
  // About a 10 % grade, since tan 5.71° is close to 0.1.
  const Quaternion slope = Quaternion::AngleAxis(-5.71f, Vector3::right());
  struct Case {
    const char* what;
    Vector3 size;
    Quaternion rotation;
    bool body;  // the box belongs to a (kinematic) rigid body
  };
  const Case cases[] = {{"static 1 km", {1000, 1, 1000}, Quaternion::identity(), false},
                        {"static 4 km sloped", {400, 1, 4000}, slope, false},
                        {"body 1 km", {1000, 1, 1000}, Quaternion::identity(), true}};
  for (const Case& c : cases) {
    SceneObject& g = scene().CreateObject(c.what);
    const Vector3 up = c.rotation * Vector3::up();
    // The slab is 1 thick, so moving its centre half a unit against its normal puts the top face
    // through the world origin, whatever the rotation. The projection below relies on that.
    g.transform().SetPositionAndRotation(up * -0.5f, c.rotation);
    g.AddComponent<BoxCollider>(c.size);
    if (c.body) g.AddComponent<RigidBody>().isKinematic(true);
    Steps(1);
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
      // The 200 samples run from x = -3 to about 3.2 and from z = -150 to about 188, so they land
      // far from the box's centre as well as near it.
      const float x = -3.0f + 0.031f * static_cast<float>(i), z = 1.7f * static_cast<float>(i) - 150;
      // Heights run from 0.1 to 0.1 + 0.0037 * 96 = 0.455, always within the ray's range of 1.
      const float height = 0.1f + 0.0037f * static_cast<float>(i % 97);  // above the surface, along its normal
      // Drops the part of the point along the normal, which projects it onto the plane through the
      // origin. Starting `height` along the normal from there and casting back along it makes
      // `height` the exact expected distance.
      const Vector3 onSurface = Vector3{x, 0, z} - up * Vector3::Dot(Vector3{x, 0, z}, up);
      const Vector3 origin = onSurface + up * height;
      CastHit hit;
      ASSERT_TRUE(physics.Raycast(origin, -up, hit, 1)) << c.what << " " << i;
      worst = std::max(worst, std::fabs(hit.distance - height));
      EXPECT_NEAR(Vector3::Dot(hit.normal, up), 1.0f, 1e-4f) << c.what;
      EXPECT_NEAR(Vector3::Distance(hit.point, onSurface), 0, 1e-3f) << c.what;
    }
    EXPECT_LT(worst, 5e-4f) << c.what;
    // Every case uses the same place, so the old box has to be gone before the next one is built.
    scene().Destroy(g);
    Steps(1);
  }
}

TEST_F(QueryTest, LayerMasksAndTriggerChoice) {
  // Near faces along +z: the trigger at 2.5, OnLayer9 at 4.5, Default at 7.5. Each filter that
  // removes the nearest candidate therefore exposes the next one, and the name of the first hit
  // shows what was filtered.
  SceneObject& a = StaticBox("OnLayer9", {0, 0, 5});
  a.layer(Layers::ColliderForTC);
  SceneObject& t = StaticBox("Trigger", {0, 0, 3});
  t.GetComponent<BoxCollider>()->isTrigger(true);
  StaticBox("Default", {0, 0, 8});
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    const char* first;  // nullptr: nothing hit
  };
  const Case cases[] = {
      {Layers::Everything, QueryTriggers::UseGlobal, "Trigger"},
      {Layers::Everything, QueryTriggers::Ignore, "OnLayer9"},
      {~Layers::Mask(Layers::ColliderForTC), QueryTriggers::Ignore, "Default"},
      {Layers::Mask(Layers::ColliderForTC), QueryTriggers::Collide, "OnLayer9"},
      {Layers::Mask(Layers::PlayerCar), QueryTriggers::Collide, nullptr},
  };
  for (const Case& c : cases) {
    CastHit hit;
    const bool found = physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 20, {.layerMask = c.mask, .triggers = c.triggers});
    ASSERT_EQ(found, c.first != nullptr) << c.mask;
    if (found) {
      EXPECT_EQ(hit.gameObject()->name(), c.first);
    }
    CastHit sphereHit;
    // The thin sphere must agree with the ray in every case, so both kinds of cast apply the
    // filter alike.
    ASSERT_EQ(physics.SphereCast({0, 0, 0}, 0.2f, Vector3::forward(), sphereHit, 20, {.layerMask = c.mask, .triggers = c.triggers}),
              found);
    if (found) {
      EXPECT_EQ(sphereHit.gameObject()->name(), c.first);
    }
  }
  // A query given no filter follows this world-wide switch. With triggers off, the one at 2.5 is
  // passed over and OnLayer9 is first.
  physics.queriesHitTriggers(false);
  CastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 20));
  EXPECT_EQ(hit.gameObject()->name(), "OnLayer9");
}

// A traffic car: body box and a larger presence box on ColliderForTC, on one body.
struct Car {
  // Borrowed pointers: the components belong to the scene's objects, so a Car is valid only while
  // those objects live.
  RigidBody* body;
  BoxCollider* bodyBox;
  BoxCollider* presence;
};

// The presence box sits on a child object, yet belongs to the body on the root; that is what lets
// `ignoreBody` leave out both boxes. The root keeps its default layer, while the presence is a
// trigger on ColliderForTC.
Car MakeCar(Scene& scene, const std::string& name, Vector3 at) {
  SceneObject& root = scene.CreateObject(name);
  root.transform().position(at);
  BoxCollider& box = root.AddComponent<BoxCollider>(Vector3(2, 1.5f, 4));
  SceneObject& p = scene.CreateObject(name + "Presence", &root.transform());
  p.layer(Layers::ColliderForTC);
  BoxCollider& presence = p.AddComponent<BoxCollider>(Vector3(2.2f, 2, 5));
  presence.isTrigger(true);
  RigidBody& body = root.AddComponent<RigidBody>();
  body.isKinematic(true);
  return {&body, &box, &presence};
}

TEST_F(QueryTest, CastsExcludeTheirOwnColliderOrBody) {
  Car self = MakeCar(scene(), "Self", {0, 1, 0});
  Car ahead = MakeCar(scene(), "Ahead", {0, 1, 10});
  // The body boxes are on neither of these layers, so only the presence boxes can be reported.
  const uint32_t mask = Layers::Mask(Layers::ColliderForTC) | Layers::Mask(Layers::PlayerCar);
  const Vector3 front = self.bodyBox->bounds().center + Vector3(0, 0, 2);  // front face of the body box

  // The look-ahead starts inside its own presence box: it is not reported, the car ahead is.
  CastHit hit;
  ASSERT_TRUE(physics.SphereCast(front, 1.0f, Vector3::forward(), hit, 15, {.layerMask = mask}));
  EXPECT_EQ(hit.collider, ahead.presence);
  // Ahead's centre at 10, less half its presence length (2.5), less the start at z = 2, less the
  // sphere's radius: 4.5.
  EXPECT_NEAR(hit.distance, 10 - 2.5f - 2 - 1.0f, 0.02f);

  // A downward box sweep over its own spot would meet its own presence box first
  // (it starts above it), unless told to ignore that box or the whole body.
  const Vector3 s = self.presence->bounds().size();
  const Vector3 top{0, 1 + 20, 0};
  // The sweep starts with its underside at y = 21 - 2 = 19 and meets the presence box's top at y =
  // 2. Along z it reaches only to 5, short of Ahead's presence, which begins at 7.5.
  ASSERT_TRUE(physics.BoxCast(top, {0.5f * s.x, s.y, s.z}, Vector3::down(), hit, Quaternion::identity(), 20, {.layerMask = mask}));
  EXPECT_EQ(hit.collider, self.presence);
  EXPECT_FALSE(physics.BoxCast(top, {0.5f * s.x, s.y, 0.5f * s.z}, Vector3::down(), hit, Quaternion::identity(), 20,
                               {.layerMask = mask, .ignoreCollider = self.presence}));
  EXPECT_FALSE(physics.BoxCast(top, {0.5f * s.x, s.y, 0.5f * s.z}, Vector3::down(), hit, Quaternion::identity(), 20,
                               {.layerMask = mask, .ignoreBody = self.body}));

  // Switching the own box off takes it out at once (the spawn search does this).
  self.presence->enabled(false);
  EXPECT_FALSE(physics.BoxCast(top, {0.5f * s.x, s.y, 0.5f * s.z}, Vector3::down(), hit, Quaternion::identity(), 20, {.layerMask = mask}));
  self.presence->enabled(true);
  // No step runs between the switch and the query, so turning the box back on must also take
  // effect immediately.
  EXPECT_TRUE(physics.BoxCast(top, {0.5f * s.x, s.y, 0.5f * s.z}, Vector3::down(), hit, Quaternion::identity(), 20, {.layerMask = mask}));
}

TEST_F(QueryTest, CastStartingInsideAColliderDoesNotReportIt) {
  StaticBox("Around", {0, 0, 0}, {4, 4, 4});
  StaticBox("Beyond", {0, 0, 10}, {1, 1, 1});
  CastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 20));
  EXPECT_EQ(hit.gameObject()->name(), "Beyond");
  ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 20));
  EXPECT_EQ(hit.gameObject()->name(), "Beyond");
  // What it started in is handed back when asked for: the same as the overlap there,
  // and nothing left from an earlier cast that started in something.
  std::vector<Collider*> inside;
  ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 20, {}, &inside));
  EXPECT_EQ(hit.gameObject()->name(), "Beyond");
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0]->gameObject().name(), "Around");
  // Compares the whole lists, so the cast and the overlap must agree on order as well as content.
  EXPECT_EQ(inside, physics.OverlapSphere({0, 0, 0}, 0.5f));
  // Starts clear of everything, while `inside` still holds Around from the cast before; an empty
  // list afterwards shows the cast cleared it.
  ASSERT_TRUE(physics.SphereCast({0, 0, -8}, 0.5f, Vector3::forward(), hit, 20, {}, &inside));
  EXPECT_EQ(hit.gameObject()->name(), "Around");
  EXPECT_TRUE(inside.empty());
  ASSERT_TRUE(physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::forward(), hit, Quaternion::identity(), 20));
  EXPECT_EQ(hit.gameObject()->name(), "Beyond");
  // From outside, the same box is hit.
  ASSERT_TRUE(physics.Raycast({0, 0, -5}, Vector3::forward(), hit, 20));
  EXPECT_EQ(hit.gameObject()->name(), "Around");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  // Created out of order on purpose: the A, B, C result can come only from sorting by distance.
  StaticBox("C", {0, 0, 9});
  StaticBox("A", {0, 0, 3});
  StaticBox("B", {0, 0, 6});
  const std::vector<CastHit> hits = physics.RaycastAll({0, 0, 0}, Vector3::forward(), 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "A");
  EXPECT_EQ(hits[1].gameObject()->name(), "B");
  EXPECT_EQ(hits[2].gameObject()->name(), "C");
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapsFindWhatIsInsideTheVolume) {
  StaticBox("Near", {1, 0, 0});
  StaticBox("Far", {10, 0, 0});
  RigidBody& body = DynamicBox("Body", {-1.5f, 0, 0});
  body.useGravity(false);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  // Near begins at x = 0.5 and Body ends at x = -1, both within the radius of 1.2. The comparison
  // also fixes the order of the list.
  EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 1.2f)), (std::vector<std::string>{"Near", "Body"}));
  EXPECT_EQ(names(physics.OverlapBox({10, 0, 0}, {0.6f, 0.6f, 0.6f})), (std::vector<std::string>{"Far"}));
  EXPECT_TRUE(physics.CheckBox({0, 0, 0}, {0.8f, 0.2f, 0.2f}));
  EXPECT_FALSE(physics.CheckBox({5, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 1.2f, {.ignoreBody = &body})), (std::vector<std::string>{"Near"}));
}

// A body's colliders are told apart part by part; the overloads filling a list clear
// what it held before.
TEST_F(QueryTest, OverlapsTellABodysPartsApart) {
  RigidBody& body = DynamicBox("Hull", {0, 0, 0});
  body.useGravity(false);
  // The wing has a collider but no RigidBody of its own, so it becomes part of the hull's body.
  // Hull covers x -0.5 to 0.5 and Wing 2.5 to 3.5, with a gap between them.
  SceneObject& wing = scene().CreateObject("Wing", &body.transform());
  wing.transform().localPosition({3, 0, 0});
  wing.AddComponent<BoxCollider>(Vector3::one());
  Steps(1);
  // Filled with two stale entries, so a query that appended instead of clearing would fail the
  // size check.
  std::vector<Collider*> found{nullptr, nullptr};
  physics.OverlapSphere({3.9f, 0, 0}, 0.5f, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Wing");
  // Covers x from 0.3 to 2.7, just enough to touch both parts.
  physics.OverlapBox({1.5f, 0, 0}, {1.2f, 0.2f, 0.2f}, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject().name(), "Hull");
  EXPECT_EQ(found[1]->gameObject().name(), "Wing");
  physics.OverlapSphere({1.5f, 0, 0}, 0.3f, found);  // in the gap
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(physics.CheckSphere({1.5f, 0, 0}, 0.3f));
  EXPECT_TRUE(physics.CheckSphere({2.6f, 0, 0}, 0.3f));
  std::vector<CastHit> hits{CastHit{}};
  physics.RaycastAll({10, 0, 0}, Vector3::left(), hits, 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Wing");
  EXPECT_EQ(hits[1].gameObject()->name(), "Hull");
  // The hit names the wing's object but the hull's body: the collider and the body it belongs to
  // are reported separately.
  EXPECT_EQ(hits[0].rigidbody, &body);
}

TEST_F(QueryTest, MovedStaticColliderIsFoundWhereItIsNow) {
  SceneObject& wall = StaticBox("Wall", {0, 0, 5});
  Steps(1);
  wall.transform().position({0, 0, 12});
  // Without a step, this call is what carries the new transform into the physics world before the
  // query.
  physics.SyncTransforms();
  CastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 20));
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
  wall.transform().position({0, 0, 3});
  Steps(1);  // the step picks up the move by itself
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 20));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(QueryTest, BadArgumentsWarnAndFindNothing) {
  StaticBox("Wall", {0, 0, 5});
  // Only warnings logged after this mark count, and there must be exactly one for each bad call: a
  // zero direction, a negative radius and a negative range. The wall lies within reach, so a
  // misread argument could show up as a hit.
  const uint64_t mark = Log::Mark();
  CastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::zero(), hit, 10));
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, -1, Vector3::forward(), hit, 10));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, -1));
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace tv::test
