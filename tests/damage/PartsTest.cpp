// Glass that breaks once and parts that come loose and go back: the two small
// components on their own, in the physics world, and the helpers they share.
#include "DamageFixture.h"
#include "damage/F.h"
#include "platform/render/Light.h"

namespace tv::test {
namespace {

class PartsTest : public DamageFixture {
 protected:
  // A dynamic car body moving along +z with a door on its right side.
  struct Moving {
    RigidBody* body;
    DetachablePart* door;
  };
  Moving MovingCar(bool withBody = true) {
    SceneObject& root = scene().CreateObject("Car");
    root.transform().position({0, 5, 0});
    RigidBody* body = nullptr;
    if (withBody) {
      body = &root.AddComponent<RigidBody>();
      body->mass(1000);
      body->useGravity(false);
      root.AddComponent<BoxCollider>(Vector3{2, 1, 4});
    }
    SceneObject& door = Child(root, "Door", {1.2f, 0, 0});
    Draw(door, Meshes::Box({0.05f, 0.5f, 1}));
    auto& part = door.AddComponent<DetachablePart>();
    part.mass = 2;
    part.joints.push_back({.hingeAnchor = {0, 0, 0.5f}, .hingeAxis = {0, 1, 0}});
    Steps(1);
    if (body) {
      body->velocity({0, 0, 10});
      body->angularVelocity({0, 0.2f, 0});
    }
    return {body, &part};
  }
};

TEST_F(PartsTest, ShatterBreaksOnceAndPutsOnlyLitLampsBackOnRestore) {
  SceneObject& glass = scene().CreateObject("Glass");
  Draw(glass, Meshes::Box(Vector3::one()));
  SceneObject& lit = Child(glass, "Lit", {});
  SceneObject& dark = Child(glass, "Dark", {});
  auto& part = glass.AddComponent<ShatterPart>();
  part._lights = {&lit.AddComponent<Light>(), &dark.AddComponent<Light>()};
  dark.SetActive(false);
  part.brokenMaterial = {Material("Broken")};
  part.brokenMesh = Meshes::Box(Vector3::one() * 0.5f);
  auto* renderer = glass.GetComponent<MeshRenderer>();

  part.Shatter();
  EXPECT_TRUE(part.shattered);
  EXPECT_EQ(renderer->sharedMaterial()->name(), "Broken");
  EXPECT_FALSE(lit.activeSelf());
  // A private copy of the broken model, not the shared one.
  const MeshPtr broken = glass.GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_NE(broken, part.brokenMesh);
  EXPECT_EQ(broken->vertices, part.brokenMesh->vertices);

  lit.SetActive(true);  // something else lit it again: a second Shatter leaves it
  part.Shatter();
  EXPECT_TRUE(lit.activeSelf());
  EXPECT_EQ(glass.GetComponent<MeshFilter>()->sharedMesh, broken);

  lit.SetActive(false);
  part.Restore();
  EXPECT_TRUE(lit.activeSelf());
  EXPECT_FALSE(dark.activeSelf());

  // With no broken look the part simply disappears.
  SceneObject& lamp = scene().CreateObject("Lamp");
  Draw(lamp, Meshes::Box(Vector3::one()));
  lamp.AddComponent<ShatterPart>().Shatter();
  EXPECT_FALSE(lamp.GetComponent<MeshRenderer>()->enabled());
}

TEST_F(PartsTest, DetachCarriesTheCarsMotionAndMassAndReattachTakesThemBack) {
  Moving car = MovingCar();
  DetachablePart& door = *car.door;
  const Vector3 expected = car.body->GetPointVelocity(door.transform().position());
  door.Detach(true);
  ASSERT_TRUE(door.rb);
  EXPECT_TRUE(door.hanging());
  EXPECT_FLOAT_EQ(car.body->mass(), 998);
  EXPECT_EQ(door.transform().parent(), nullptr);
  const HingeJoint* hinge = door.hinge.get();
  EXPECT_EQ(hinge->connectedAnchor(), door.initialPos + Vector3(0, 0, 0.5f));
  EXPECT_EQ(hinge->breakForce(), 35);
  EXPECT_FALSE(hinge->enableCollision());
  EXPECT_LT(Vector3::Distance(door.rb->velocity(), expected), 1e-3f);
  Steps(1);
  // Still going with the car after the first step (no jerk from a standing start).
  EXPECT_GT(door.rb->velocity().z, 8);

  door.Detach(false);  // already loose: nothing changes
  EXPECT_FLOAT_EQ(car.body->mass(), 998);
  EXPECT_TRUE(door.hanging());

  door.Reattach();
  EXPECT_FALSE(door.detached);
  EXPECT_FLOAT_EQ(car.body->mass(), 1000);
  EXPECT_EQ(door.transform().localPosition(), Vector3(1.2f, 0, 0));
  Steps(1);
  EXPECT_EQ(door.GetComponent<RigidBody>(), nullptr);
  EXPECT_EQ(door.GetComponent<HingeJoint>(), nullptr);
  EXPECT_EQ(door.GetComponent<BoxCollider>(), nullptr);
  door.Reattach();  // already on the car
  EXPECT_FLOAT_EQ(car.body->mass(), 1000);
}

TEST_F(PartsTest, APartWithoutACarBodyFallsFreeAndAPushedHingeLetsGo) {
  Moving loose = MovingCar(false);
  loose.door->Detach(true);
  EXPECT_TRUE(loose.door->rb);
  EXPECT_FALSE(loose.door->hinge);

  Moving car = MovingCar();
  DetachablePart& door = *car.door;
  door.Detach(true);
  struct Case {
    float push;
    bool keeps;
  };
  for (Case c : {Case{0.3f, true}, Case{0.33f, false}}) {
    door.displacedAnchor = door.initialAnchor + Vector3(c.push, 0, 0);
    Step();
    EXPECT_EQ(static_cast<bool>(door.hinge), c.keeps) << c.push;
  }
  EXPECT_TRUE(door.detached);  // fallen, not back on the car
}

TEST_F(PartsTest, HelpersFindTheTopBodyAndTheLargestMagnitude) {
  struct Case {
    std::vector<float> nums;
    float expected;
  };
  const Case cases[] = {{{}, 0}, {{1, -3, 2}, -3}, {{2, -2}, 2}, {{-0.5f}, -0.5f}};
  for (const Case& c : cases) EXPECT_EQ(F::MaxAbs(c.nums), c.expected);

  SceneObject& top = scene().CreateObject("Top");
  auto& topBody = top.AddComponent<RigidBody>();
  SceneObject& mid = Child(top, "Mid", {});
  mid.AddComponent<RigidBody>();
  SceneObject& leaf = Child(mid, "Leaf", {});
  leaf.AddComponent<RigidBody>();
  EXPECT_EQ(F::GetTopmostParentComponent<RigidBody>(leaf.transform()), &topBody);
  EXPECT_EQ(F::GetTopmostParentComponent<RigidBody>(top.transform()), nullptr);
}

}  // namespace
}  // namespace tv::test
