/*
 * Checks which contact and trigger events reach colliding objects, and when bodies and colliders
 * enter or leave the simulated world. A test builds a small scene with the fixture's helpers,
 * attaches an EventLog where it wants to listen, runs a number of fixed steps and reads the log.
 * The log has to be attached before the step in which the event happens, because enter events are
 * not repeated while two objects stay in touch. A step lasts 0.02 s, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace tv::test {
namespace {

using EventsTest = PhysicsFixture;

// The 5 m fall takes about 1.01 s, or 51 steps, which leaves some two seconds of resting contact.
// A log size of exactly one then shows that lasting contact does not raise the event again.
TEST_F(EventsTest, ContactEnterFiresOnceOnBothSidesWithImpactVelocityAndPoints) {
  SceneObject& ground = Ground(0);
  EventLog& groundLog = ground.AddComponent<EventLog>();
  RigidBody& box = DynamicBox("Box", {0, 5.5f, 0});
  EventLog& boxLog = box.gameObject().AddComponent<EventLog>();
  Steps(150);  // falls 5 m, lands, settles
  ASSERT_EQ(boxLog.collisions.size(), 1u);
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  const EventLog::Hit& onBox = boxLog.collisions[0];
  const EventLog::Hit& onGround = groundLog.collisions[0];
  EXPECT_EQ(onBox.other, "Ground");
  EXPECT_EQ(onGround.other, "Box");
  EXPECT_EQ(onBox.step, onGround.step);
  // About sqrt(2 g h) = 9.9 m/s at impact; the ground's view is the opposite one.
  EXPECT_NEAR(onBox.relativeVelocity.y, 9.9f, 0.3f);  // the ground rushes up at the box
  EXPECT_NEAR((onBox.relativeVelocity + onGround.relativeVelocity).magnitude(), 0.0f, 1e-4f);
  ASSERT_FALSE(onBox.contacts.empty());
  for (const ContactPoint& p : onBox.contacts) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.2f);
    EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 0.05f);  // at the box's bottom corners
    EXPECT_NEAR(Vector3::Dot(p.normal, Vector3::up()), 1.0f, 1e-3f);  // from the ground towards the box
    EXPECT_EQ(p.thisCollider, box.GetComponent<BoxCollider>());
    EXPECT_EQ(p.otherCollider, ground.GetComponent<BoxCollider>());
  }
  // The normal points towards the object that hears the event, so the ground's copy is reversed
  // and its thisCollider is the ground's own box.
  EXPECT_NEAR(Vector3::Dot(onGround.contacts[0].normal, Vector3::down()), 1.0f, 1e-3f);
  EXPECT_EQ(onGround.contacts[0].thisCollider, ground.GetComponent<BoxCollider>());
}

TEST_F(EventsTest, ContactBeginsAgainAfterTheBodiesPart) {
  Ground(0);
  RigidBody& box = DynamicBox("Box", {0, 0.6f, 0});
  EventLog& log = box.gameObject().AddComponent<EventLog>();
  Steps(60);
  ASSERT_EQ(log.collisions.size(), 1u);
  // At 6 m/s the flight lasts 2 * 6 / 9.81 = 1.22 s, about 61 steps, so the 100 steps below hold
  // one full flight and the landing.
  box.velocity({0, 6, 0});  // up and away, back down a second later
  Steps(100);
  EXPECT_EQ(log.collisions.size(), 2u);
}

TEST_F(EventsTest, ParentBodyObjectHearsContactsOfItsChildColliders) {
  Ground(0);
  SceneObject& car = scene().CreateObject("Car");
  car.transform().position({0, 1.5f, 0});
  SceneObject& bumper = scene().CreateObject("Bumper", &car.transform());
  bumper.AddComponent<BoxCollider>(Vector3(2, 0.5f, 1));
  // The bumper has a collider but no body of its own, so its box becomes part of the car's body.
  // Both objects hear the contact, while thisCollider still names the child's box.
  car.AddComponent<RigidBody>();
  EventLog& carLog = car.AddComponent<EventLog>();
  EventLog& bumperLog = bumper.AddComponent<EventLog>();
  Steps(100);
  ASSERT_EQ(carLog.collisions.size(), 1u);
  ASSERT_EQ(bumperLog.collisions.size(), 1u);
  EXPECT_EQ(carLog.collisions[0].contacts[0].thisCollider, bumper.GetComponent<BoxCollider>());
}

TEST_F(EventsTest, TriggerEnterFiresOncePerEntryOnBothSides) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
  zone.GetComponent<BoxCollider>()->isTrigger(true);
  EventLog& zoneLog = zone.AddComponent<EventLog>();
  // The front starts at z = -3.75 and the zone at z = -1, so entry comes after 2.75 m, near step
  // 35. The remaining steps carry the body out on the far side, to z = 4.
  RigidBody& ball = DynamicBox("Ball", {0, 0, -4}, {0.5f, 0.5f, 0.5f});
  ball.useGravity(false);
  EventLog& ballLog = ball.gameObject().AddComponent<EventLog>();
  ball.velocity({0, 0, 4});
  Steps(100);  // passes through: 8 m in 2 s, no contact response
  EXPECT_EQ(zoneLog.triggers, (std::vector<std::string>{"Ball"}));
  EXPECT_EQ(ballLog.triggers, (std::vector<std::string>{"Zone"}));
  EXPECT_TRUE(zoneLog.collisions.empty());
  EXPECT_NEAR(ball.velocity().z, 4.0f, 1e-3f);  // a trigger does not push
  ball.velocity({0, 0, -4});
  Steps(100);  // back through: a second entry
  EXPECT_EQ(zoneLog.triggers.size(), 2u);
}

TEST_F(EventsTest, TriggerOnABodySeesAStaticCollider) {
  StaticBox("Post", {0, 0, 3});
  RigidBody& car = DynamicBox("Car", {0, 0, 0});
  car.useGravity(false);
  car.GetComponent<BoxCollider>()->isTrigger(true);
  EventLog& log = car.gameObject().AddComponent<EventLog>();
  car.velocity({0, 0, 5});
  Steps(50);
  EXPECT_EQ(log.triggers, (std::vector<std::string>{"Post"}));
}

TEST_F(EventsTest, LayerMatrixDecidesWhatCollides) {
  struct Case {
    int fallingLayer;
    int groundLayer;
    bool ignore;
    bool landsOnGround;
  };
  const Case cases[] = {
      {0, 0, false, true},
      {Layers::LooseParts, 0, true, false},
      {Layers::LooseParts, Layers::FixedParts, true, false},
      {Layers::LooseParts, Layers::FixedParts, false, true},
      {Layers::PlayerCar, Layers::ColliderForTC, true, false},
  };
  for (const Case& c : cases) {
    physics.IgnoreLayerCollision(c.fallingLayer, c.groundLayer, c.ignore);
    EXPECT_EQ(physics.GetIgnoreLayerCollision(c.groundLayer, c.fallingLayer), c.ignore);  // symmetric
    SceneObject& ground = Ground(0);
    ground.layer(c.groundLayer);
    RigidBody& box = DynamicBox("Box", {0, 1, 0});
    box.gameObject().layer(c.fallingLayer);
    EventLog& log = box.gameObject().AddComponent<EventLog>();
    // The box starts with its bottom 0.5 m up. After 60 steps, 1.2 s, it either rests at y = 0.5
    // or has dropped about 7 m, so the sign of y separates the outcomes.
    Steps(60);
    EXPECT_EQ(box.position().y > 0, c.landsOnGround) << c.fallingLayer << " " << c.groundLayer;
    EXPECT_EQ(log.collisions.size(), c.landsOnGround ? 1u : 0u);
    // The layer matrix outlives the objects, so the pair is switched back on here. The objects go
    // at once, or this ground would still be there to catch the next row's box.
    physics.IgnoreLayerCollision(c.fallingLayer, c.groundLayer, false);
    scene().DestroyImmediate(ground);
    scene().DestroyImmediate(box.gameObject());
  }
  // Switching a pair back on while the two already overlap: they meet from the next step.
  physics.IgnoreLayerCollision(Layers::LooseParts, 0, true);
  SceneObject& floor = Ground(0, {100, 4, 100});
  RigidBody& part = DynamicBox("Part", {0, 0.2f, 0});  // 0.3 m into the floor
  part.gameObject().layer(Layers::LooseParts);
  // Without gravity the part stays at y = 0.2 while the pair is ignored, so the later rise can
  // come only from the contact.
  part.useGravity(false);
  Steps(2);
  EventLog& partLog = part.gameObject().AddComponent<EventLog>();
  physics.IgnoreLayerCollision(Layers::LooseParts, 0, false);
  Steps(10);
  EXPECT_EQ(partLog.collisions.size(), 1u);
  EXPECT_GT(part.position().y, 0.3f);  // pushed up out of the floor
  (void)floor;

  const uint64_t mark = Log::Mark();
  // Layer 40 does not fit a 32-bit layer mask, and the call must log exactly one warning.
  physics.IgnoreLayerCollision(3, 40);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
}

// Destroys its own object on the first contact (deferred to the end of the frame).
class DestroyOnContact : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { scene().Destroy(gameObject()); }
};

TEST_F(EventsTest, DestroyedObjectsLeaveTheWorldAndHearNothing) {
  Ground(0);
  RigidBody& a = DynamicBox("A", {0, 0.6f, 0});
  a.gameObject().AddComponent<DestroyOnContact>();
  Steps(30);
  EXPECT_EQ(scene().Find("A"), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 1u);  // the ground
  // The ray ends at y = 0.5, above the ground's top at 0 but below the top of a resting unit box
  // at 1, so it would meet a box left behind and never the ground.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vector3::down(), 4.5f));

  // Two bodies land in the same step; the first handler destroys the other one's object at once.
  RigidBody& left = DynamicBox("Left", {-2, 0.6f, 0});
  RigidBody& right = DynamicBox("Right", {2, 0.6f, 0});
  EventLog& rightLog = right.gameObject().AddComponent<EventLog>();
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void OnCollisionEnter(const Collision&) override {
      // This removes a body from inside a contact callback. The pointer is cleared right after, so
      // a later contact cannot destroy the same object twice.
      if (victim) scene().DestroyImmediate(*victim);
      victim = nullptr;
    }
  };
  left.gameObject().AddComponent<Killer>().victim = &right.gameObject();
  (void)rightLog;
  Steps(30);
  EXPECT_EQ(scene().Find("Right"), nullptr);
  EXPECT_EQ(physics.bodyCount(), 1u);

  // A deactivated object leaves too, and comes back when switched on.
  left.gameObject().SetActive(false);
  Steps(1);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_FALSE(physics.Raycast({-2, 5, 0}, Vector3::down(), 4.5f));
  left.gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_TRUE(physics.Raycast({-2, 5, 0}, Vector3::down(), 4.5f));
}

TEST_F(EventsTest, DisabledColliderLeavesAndReEnteringFiresAgain) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
  BoxCollider& zoneBox = *zone.GetComponent<BoxCollider>();
  zoneBox.isTrigger(true);
  EventLog& log = zone.AddComponent<EventLog>();
  RigidBody& ball = DynamicBox("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  ball.useGravity(false);
  Steps(5);
  EXPECT_EQ(log.triggers.size(), 1u);
  // The ball floats inside the zone all the time, so no movement causes the second event. The
  // steps with the collider off let the overlap end before it begins again.
  zoneBox.enabled(false);
  Steps(5);
  zoneBox.enabled(true);
  Steps(5);
  EXPECT_EQ(log.triggers.size(), 2u);
}

}  // namespace
}  // namespace tv::test
