// Steady driving must not allocate: fixed steps of a traffic-like world, with the
// casts traffic makes every step, are counted for operator new calls and Bullet's
// own heap calls while a counter is switched on around the measured section.
#include <btBulletDynamicsCommon.h>

#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "platform/core/Layers.h"

namespace {

// Counting is per thread and only on inside CountingScope, so gtest's own
// allocations and other threads never show up.
thread_local bool tCounting = false;
thread_local long tNewCalls = 0;
thread_local long tBulletCalls = 0;

// Out of line so a debugger can break on it to see who allocates.
[[gnu::noinline]] void Count(long& calls) { ++calls; }

void* CountedMalloc(std::size_t size) {
  if (tCounting) Count(tNewCalls);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* BulletAlloc(size_t size) {
  if (tCounting) Count(tBulletCalls);
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

// Bullet's allocator defaults to malloc/free too, so memory from before this runs
// is freed correctly.
[[maybe_unused]] const bool kBulletCounted = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);

struct CountingScope {
  CountingScope() {
    tNewCalls = 0;
    tBulletCalls = 0;
    tCounting = true;
  }
  ~CountingScope() { tCounting = false; }
};

}  // namespace

void* operator new(std::size_t size) { return CountedMalloc(size); }
void* operator new[](std::size_t size) { return CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tv::test {
namespace {

// Moves its kinematic car along its lane by the transform, as a traffic slot does.
class LaneMover : public Component {
 public:
  explicit LaneMover(float speed) : speed_(speed) {}
  void FixedUpdate() override {
    Vector3 p = transform().position();
    p.z += speed_ * time().deltaTime();
    transform().position(p);
  }

 private:
  float speed_;  // m/s
};

// Holds the player's speed and makes the look-ahead casts of traffic each step.
class Driver : public Component {
 public:
  void FixedUpdate() override {
    Physics& physics = Physics::Of(*this);
    if (auto* b = GetComponent<RigidBody>()) b->velocity({0, 0, 20});
    const Vector3 p = transform().position();
    const QueryFilter notPresence{.layerMask = ~Layers::Mask(Layers::ColliderForTC)};
    CastHit hit;
    hits += physics.Raycast(p, Vector3::down(), hit, 5, notPresence);
    hits += physics.Raycast(p + Vector3{0, 50, 0}, Vector3::up(), hit, 5);  // a miss
    hits += physics.SphereCast(p + Vector3{-3, 0, 0}, 0.8f, Vector3::forward(), hit, 40);
    hits += physics.BoxCast(p + Vector3{3, 3, 0}, {1, 0.75f, 2.2f}, Vector3::down(), hit, Quaternion::identity(), 3);
    hits += physics.CheckSphere(p + Vector3{3, 1, 0}, 1.5f);
    hits += physics.CheckBox(p + Vector3{-3, 1, 0}, {1, 1, 2});
    physics.RaycastAll(p + Vector3{0, 10, 0}, Vector3::down(), all, 20);
    physics.OverlapSphere(p, 3, overlaps);
    hits += static_cast<int>(all.size() + overlaps.size());
  }
  int hits = 0;  // results seen, so the casts are known to find things
  std::vector<CastHit> all;
  std::vector<Collider*> overlaps;
};

// Counts contact events without keeping them (keeping them would allocate).
class ContactCounter : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { contacts += c.contactCount() > 0; }
  int contacts = 0;
};

class PhysicsAllocationTest : public PhysicsFixture {
 protected:
  // Ground, 40 kinematic traffic cars (body with a solid box and a trigger presence
  // box on a child) in four lanes, and the player's dynamic car between them.
  void BuildTraffic() {
    Ground(0, {40, 1, 2000});
    for (int i = 0; i < 40; ++i) {
      SceneObject& car = scene().CreateObject("Traffic");
      const int lane = i % 4;
      car.transform().position({-6.0f + 4.0f * static_cast<float>(lane), 0.05f, -100 + 10.0f * static_cast<float>(i)});
      RigidBody& body = car.AddComponent<RigidBody>();
      cars.push_back(&body);
      body.isKinematic(true);
      body.useGravity(false);
      car.AddComponent<BoxCollider>(Vector3{2, 1.5f, 4.5f}, Vector3{0, 0.75f, 0});
      SceneObject& presence = scene().CreateObject("Presence", &car.transform());
      presence.layer(Layers::ColliderForTC);
      presence.AddComponent<BoxCollider>(Vector3{2.3f, 1.8f, 4.8f}, Vector3{0, 0.75f, 0}).isTrigger(true);
      car.AddComponent<LaneMover>(8.0f + static_cast<float>(lane));
    }
    SceneObject& player = scene().CreateObject("Player");
    player.layer(Layers::PlayerCar);
    player.transform().position({0, 0.76f, 0});
    player.AddComponent<BoxCollider>(Vector3{1.4f, 1.5f, 4.4f});
    RigidBody& body = player.AddComponent<RigidBody>();
    body.mass(1200);
    body.constraints(Constraints::FreezeRotation | Constraints::FreezePositionX);
    driver = &player.AddComponent<Driver>();
    resting = &DynamicBox("Crate", {14, 0.5f, 0}, Vector3::one(), 50);
  }
  Driver* driver = nullptr;
  RigidBody* resting = nullptr;
  std::vector<RigidBody*> cars;
};

TEST_F(PhysicsAllocationTest, SteadyStepsWithCastsAllocateNothing) {
  BuildTraffic();
  Steps(60);  // settled: every collider built, contacts made, scratch memory grown
  const uint64_t stepsBefore = physics.stepCount();
  const int hitsBefore = driver->hits;
  long newCalls = 0, bulletCalls = 0;
  {
    CountingScope counting;
    Steps(60);
    newCalls = tNewCalls;
    bulletCalls = tBulletCalls;
  }
  EXPECT_EQ(physics.stepCount(), stepsBefore + 60);
  EXPECT_GT(driver->hits, hitsBefore + 60 * 3);  // the casts really hit the world
  EXPECT_EQ(newCalls, 0);
  EXPECT_EQ(bulletCalls, 0);
  // The world still works: the player drove on, the crate rests on the ground.
  EXPECT_GT(driver->transform().position().z, 15);
  EXPECT_NEAR(resting->transform().position().y, 0.5f, 0.05f);
}

// Cars switch between kinematic and dynamic as they near the player, and crates land
// on the road: once the lists have grown, the body rebuilds and the contact events
// reuse them (Bullet's own broadphase bookkeeping is not counted here).
TEST_F(PhysicsAllocationTest, ModeSwitchesAndNewContactsReuseMemory) {
  BuildTraffic();
  ContactCounter& heard = resting->gameObject().AddComponent<ContactCounter>();
  auto churn = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      if (i % 5 == 0)
        for (int c = 0; c < 4; ++c) cars[static_cast<size_t>(c)]->isKinematic(i % 10 != 0);
      if (i % 20 == 0) {  // lifted clear of the ground: it lands again, a new contact
        resting->transform().position({14, 0.8f, 0});
        resting->velocity(Vector3::zero());
      }
      Steps(1);
    }
  };
  churn(60);
  const int landingsBefore = heard.contacts;
  long newCalls = 0;
  {
    CountingScope counting;
    churn(60);
    newCalls = tNewCalls;
  }
  EXPECT_GE(heard.contacts, landingsBefore + 3);  // each lift ends in a landing
  EXPECT_EQ(newCalls, 0);
}

// The counter itself: a step that builds a new body must be seen allocating, or the
// zero above would prove nothing.
TEST_F(PhysicsAllocationTest, CounterSeesAStepThatBuildsABody) {
  BuildTraffic();
  Steps(10);
  DynamicBox("Late", {20, 2, 0});
  long newCalls = 0;
  {
    CountingScope counting;
    Steps(1);
    newCalls = tNewCalls;
  }
  EXPECT_GT(newCalls, 0);
}

}  // namespace
}  // namespace tv::test
