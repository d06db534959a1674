// The traffic car's lighter damage: who may damage it, its cooldown and threshold,
// the contact cap, and how its loose parts hang, fall and come back.
#include "DamageFixture.h"
#include "damage/VehicleDamageForTraffic.h"

namespace tv::test {
namespace {

// The tests build a traffic car with MakeTraffic, hit it and read back the state of its parts. A
// hit takes one of two ways in: OnCollisionEnter, which first weighs the other object's tag, the
// speed and the cooldown, or ApplyDamage, which takes a contact and a force directly. FrontHit
// prepares the collision for the first way. Damage stays on a car until Repair, so tests that need
// a clean start for each case build a new car and destroy it at the end of the case.
class VehicleDamageForTrafficTest : public DamageFixture {
 protected:
  struct Traffic {
    SceneObject* root;
    VehicleDamageForTraffic* damage;
    DetachablePart* bumper;  // a part that is itself detachable, at the front
    ShatterPart* lamp;
    SceneObject* damageable;
    SceneObject* lods;
  };
  Traffic MakeTraffic() {
    Traffic t{};
    t.root = &scene().CreateObject("Traffic");
    auto& body = t.root->AddComponent<RigidBody>();
    body.isKinematic(true);
    // The box is 4.5 m long and centred, so its front face lies at z = 2.25, where the hits land.
    t.root->AddComponent<BoxCollider>(Vector3{2, 1.4f, 4.5f});
    t.lods = &Child(*t.root, "LODs", {});
    t.damageable = &Child(*t.root, "Damageable", {});
    // The car starts with its LODs on and the damageable body off. A handled collision swaps the
    // two.
    t.damageable->SetActive(false);
    SceneObject& bumper = Child(*t.root, "Bumper", {0, 0.4f, 2.2f});
    Draw(bumper, Meshes::Box({1.8f, 0.2f, 0.1f}));
    t.bumper = &bumper.AddComponent<DetachablePart>();
    // The two forces split the strengths into three bands: up to 2 the bumper stays, between 2 and
    // 30 it hangs, above 30 it falls.
    t.bumper->looseForce = 2;
    t.bumper->breakForce = 30;
    // The hinge sits at one end of the bumper, half of its 1.8 m width from the middle, and turns
    // about the vertical axis.
    t.bumper->joints.push_back({.hingeAnchor = {0.9f, 0, 0}, .hingeAxis = {0, 1, 0}});
    SceneObject& lamp = Child(*t.root, "HeadLamp", {0.6f, 0.6f, 2.25f});
    MeshFilter& lampMesh = Draw(lamp, Meshes::Box({0.3f, 0.1f, 0.05f}));
    t.lamp = &lamp.AddComponent<ShatterPart>();
    t.lamp->brokenMaterial = {Material("Broken")};
    t.damage = &t.root->AddComponent<VehicleDamageForTraffic>();
    t.damage->deformMeshes = {&lampMesh};
    t.damage->displaceParts = {bumper};
    t.damage->destructableLod = *t.damageable;
    t.damage->lodGroup = *t.lods;
    t.damage->Awake();  // the lists were filled after it woke, as a template does
    Step();
    return t;
  }
  SceneObject& Other(const char* tag) {
    SceneObject& o = scene().CreateObject(tag);
    o.tag(tag);
    return o;
  }
  // Head-on into the front at the bumper: the normal points from the player into the car.
  static Collision FrontHit(SceneObject& by, float speed, int contacts = 1) {
    std::vector<ContactPoint> points;
    // Contacts run across the front 0.6 m apart, so three of them lie at x = -0.6, 0 and 0.6.
    for (int i = 0; i < contacts; ++i) points.push_back(Contact({-0.6f + 0.6f * i, 0.4f, 2.25f}, {0, 0, -1}));
    return Hit({0, 0, -speed}, points, &by);
  }
};

TEST_F(VehicleDamageForTrafficTest, OnlyThePlayerAboveTheThresholdAndOutsideTheCooldownDamages) {
  Traffic t = MakeTraffic();
  SceneObject& player = Other("Player");
  SceneObject& car = Other("Car");
  SceneObject& road = Other("Untagged");
  struct Case {
    const char* what;
    SceneObject* by;
    float speed;
    bool handled;
  };
  // The handled case has to stay last. Nothing switches the damageable body off between cases, so
  // a rejected hit after it would still find the body active.
  const Case cases[] = {
      {"another traffic car", &car, 10, false},
      {"the road", &road, 10, false},
      {"the player at exactly 1 m/s", &player, 1, false},
      {"the player at 1.01 m/s", &player, 1.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Zero stands for no hit yet. A handled collision stores a time above 0, which the check below
    // relies on.
    t.damage->hitTime = 0;
    t.damage->OnCollisionEnter(FrontHit(*c.by, c.speed));
    EXPECT_EQ(t.damage->hitTime > 0, c.handled);
    EXPECT_EQ(t.damageable->activeSelf(), c.handled);
  }
  EXPECT_FALSE(t.lods->activeSelf());
}

TEST_F(VehicleDamageForTrafficTest, ASecondHitWithinTheCooldownIsIgnored) {
  struct Case {
    float after;  // s after the first hit
    bool handled;
  };
  // The two delays bracket the cooldown: 0.05 s falls inside it and 0.2 s outside.
  for (Case c : {Case{0.05f, false}, Case{0.2f, true}}) {
    SCOPED_TRACE(c.after);
    Traffic t = MakeTraffic();
    SceneObject& player = Other("Player");
    t.damage->OnCollisionEnter(FrontHit(player, 1.5f));
    ASSERT_GT(t.damage->hitTime, 0);
    RunFor(c.after, time().fixedDeltaTime);
    // A count of contacts can't be -1, so the value survives only if the second collision is
    // turned away before counting.
    t.damage->colsChecked = -1;
    t.damage->OnCollisionEnter(FrontHit(player, 1.5f));
    EXPECT_EQ(t.damage->colsChecked != -1, c.handled);
    scene().DestroyImmediate(*t.root);
  }
}

TEST_F(VehicleDamageForTrafficTest, AThirdContactIsIgnoredByDefault) {
  Traffic t = MakeTraffic();
  t.damage->OnCollisionEnter(FrontHit(Other("Player"), 1.5f, 3));
  EXPECT_EQ(t.damage->colsChecked, 2);
}

TEST_F(VehicleDamageForTrafficTest, PartsHangBetweenTheirForcesFallAboveAndComeBackOnRepair) {
  struct Case {
    const char* what;
    float speed;       // head-on; the bumper is 0.6 m from the hit, so k is the strength itself
    float looseForce;
    // A hanging part also counts as detached; a fallen one is detached but no longer hanging.
    bool detached, hanging;
    int layer;
  };
  // In the last case 16.7 is below the break force of 30, and a loose force of -1 turns hanging
  // off, so the bumper stays in place.
  const Case cases[] = {
      {"below the loose force", 1.5f, 2, false, false, Layers::Default},
      {"between the loose and the break force", 16.7f, 2, true, true, Layers::LooseParts},
      {"above the break force", 40, 2, true, false, Layers::Default},
      {"never hangs with the default loose force", 16.7f, -1, false, false, Layers::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Traffic t = MakeTraffic();
    t.bumper->looseForce = c.looseForce;
    t.damage->ApplyDamage(Contact({0.6f, 0.4f, 2.25f}, {0, 0, -1}), {0, 0, -c.speed});
    EXPECT_EQ(t.bumper->detached, c.detached);
    EXPECT_EQ(t.bumper->hanging(), c.hanging);
    EXPECT_EQ(t.bumper->gameObject().layer(), c.layer);
    if (c.hanging) {
      EXPECT_TRUE(t.bumper->runDisplace);  // it slides as it comes loose
    }
    t.damage->Repair();
    EXPECT_FALSE(t.bumper->detached);
    EXPECT_EQ(t.bumper->transform().localPosition(), Vector3(0, 0.4f, 2.2f));
    // Repair puts the bumper on FixedParts even when it never came loose and was still on Default.
    EXPECT_EQ(t.bumper->gameObject().layer(), Layers::FixedParts);
    scene().DestroyImmediate(*t.root);
  }
}

TEST_F(VehicleDamageForTrafficTest, AFallenPartGoesWithTheCar) {
  Traffic t = MakeTraffic();
  t.damage->ApplyDamage(Contact({0.6f, 0.4f, 2.25f}, {0, 0, -1}), {0, 0, -40});
  ASSERT_TRUE(t.bumper->detached);
  // The reference is taken while the bumper exists and tests false once the object is gone.
  Ref<SceneObject> bumper(t.bumper->gameObject());
  scene().Destroy(*t.root);
  // Destroy is deferred, so a frame has to pass before the result can be read.
  Step();
  EXPECT_FALSE(bumper);
}

TEST_F(VehicleDamageForTrafficTest, LampsNearAHardHitShatterAndRepairBringsThemBack) {
  Traffic t = MakeTraffic();
  t.damage->ApplyDamage(Contact({0.6f, 0.6f, 2.25f}, {0, 0, -1}), {0, 0, -3});
  EXPECT_FALSE(t.lamp->shattered);  // t = 3: within reach but not above the break force
  // This hit follows the first with no time in between and still counts, because the cooldown
  // doesn't apply to ApplyDamage.
  t.damage->ApplyDamage(Contact({0.6f, 0.6f, 2.25f}, {0, 0, -1}), {0, 0, -16.7f});
  EXPECT_TRUE(t.lamp->shattered);
  t.damage->Repair();
  EXPECT_FALSE(t.lamp->shattered);
  EXPECT_EQ(t.lamp->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Paint");
}

}  // namespace
}  // namespace tv::test
