// The traffic track world built from data/ and driven headless: a player body at
// 30 m/s along +z for ten minutes of game time.
#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "scene/traffic/TrafficWorld.h"
#include "support/EngineFixture.h"
#include "support/RunFixtures.h"
#include "traffic/trafic.h"

namespace tv {
namespace {

// Holds the player's body at a constant velocity.
class Cruise : public Component {
 public:
  float speed = 30;  // m/s along +z
  // The velocity is written again at each physics step, so whatever a contact did to the body in
  // the last step cannot build up, and the distance check of the long run can count on a steady 30
  // m/s.
  void FixedUpdate() override {
    if (auto* b = GetComponent<RigidBody>()) b->velocity({0, 0, speed});
  }
};

class TrafficWorldTest : public test::EngineFixture {
 protected:
  void SetUp() override { InstallPhysics(engine()); }

  // Call this after the world is built, since the car hangs under its carsParent. The body, the
  // collider and Cruise go on before the object is handed over as the player's car.
  SceneObject& Player(scene::TrafficWorld& w) {
    SceneObject& p = scene().CreateObject("PlayerCar", &w.carsParent->transform());
    p.tag("Player");
    p.layer(Layers::PlayerCar);
    p.transform().localPosition({0, 1, 0});
    auto& body = p.AddComponent<RigidBody>();
    // No gravity, with X, Y and all rotation frozen, leaves z as the only free direction. The car
    // needs no ground under it and keeps its line at x 0 and height 1.
    body.useGravity(false);
    body.mass(1400);
    body.constraints(Constraints::FreezeRotation | Constraints::FreezePositionY | Constraints::FreezePositionX);
    p.AddComponent<BoxCollider>(Vector3{1.4f, 1, 4.4f});
    p.AddComponent<Cruise>();
    test::UseAsPlayerCar(scene(), p);
    return p;
  }
};

TEST_F(TrafficWorldTest, DataFilesGiveFiveVariantsTwoModulesFourLanes) {
  // Taken before the load, so that only warnings raised by this load are counted.
  const uint64_t mark = Log::Mark();
  scene::TrafficWorldData d = scene::LoadTrafficWorldData(TREVOLANT_DATA_DIR, "city");
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 0u);
  ASSERT_EQ(d.cars.cars.size(), 5u);
  EXPECT_EQ(d.cars.cars[4].name, "Bus");
  EXPECT_GT(d.cars.cars[4].size.z, 10);
  EXPECT_EQ(d.roads.modules.size(), 2u);
  ASSERT_EQ(d.track.lanes.size(), 4u);
  EXPECT_TRUE(d.track.lanes[2].backward);
}

TEST_F(TrafficWorldTest, MissingDataKeepsDefaultsWithAWarning) {
  const uint64_t mark = Log::Mark();
  scene::TrafficWorldData d = scene::LoadTrafficWorldData("/nonexistent", "city");
  EXPECT_GE(Log::CountSince(mark, LogLevel::Warning), 3u);
  // A failed load still returns a usable set: the car list is as long as the built-in one, not
  // empty.
  EXPECT_EQ(d.cars.cars.size(), scene::DefaultTrafficWorldData().cars.cars.size());
}

TEST_F(TrafficWorldTest, TenMinutesAtThirtyMetresPerSecond) {
  // The volume must be in the store before the world is built; with this value the test expects 40
  // slots.
  prefs().SetInt("trafficvolume", 10);
  // The shipped cars and roads on the built-in road of two lanes each way.
  scene::TrafficWorldData data = scene::LoadTrafficWorldData(TREVOLANT_DATA_DIR, "city");
  data.track = scene::DefaultTrafficWorldData().track;
  scene::TrafficWorld w = scene::BuildTrafficWorld(scene(), data);
  SceneObject& player = Player(w);
  w.root->SetActive(true);
  Step();

  // The list is copied once, so the loop follows the same forty slots to the end and notices when
  // one of them is lost.
  const std::vector<Ref<trafic>> slots = w.traffic->slots();
  ASSERT_EQ(slots.size(), 40u);
  std::map<const trafic*, int> respawnsSeen;
  int recentres = 0, overlapsAtRespawn = 0;
  float lastPlayerZ = player.transform().position().z;
  double travelled = 0;
  const float limit = w.traffic->distance + 50 + 30;  // respawn distance, its margin, one frame's slack

  // 36000 frames at 60 a second make the ten minutes; at 30 m/s the player moves about 0.5 m in
  // each.
  for (int frame = 0; frame < 60 * 600; ++frame) {
    Step();
    const Vector3 p = player.transform().position();
    const float dz = p.z - lastPlayerZ;
    // A normal frame changes z by about +0.5, so a drop of more than 500 can only be the world
    // jumping back. That frame adds nothing to the distance, which loses about half a metre per
    // jump.
    if (dz < -500) ++recentres;
    else travelled += dz;
    lastPlayerZ = p.z;
    EXPECT_LE(std::abs(p.z), 1010 + 1) << "frame " << frame;

    for (const Ref<trafic>& s : slots) {
      ASSERT_TRUE(s) << "slot lost at frame " << frame;
      ASSERT_TRUE(s->currentTrafficCarObject) << s->name() << " has no car at frame " << frame;
      const float carZ = s->currentTrafficCarObject->transform().position().z;
      ASSERT_LT(std::abs(carZ - p.z), limit) << s->name() << " left the zone at frame " << frame;
      // A slot not yet in the map starts at 0, so its first respawn already counts as a change.
      // Frames without a new respawn skip the overlap test below.
      int& seen = respawnsSeen[s.get()];
      if (s->respawnCount() == seen) continue;
      seen = s->respawnCount();
      // A fresh car never lands on another one's presence box in its lane.
      const Bounds mine = s->currentPresenceCollider->bounds();
      for (const Ref<trafic>& o : slots)
        if (o.get() != s.get() && o->currentPresenceCollider && o->currentPresenceCollider->bounds().Intersects(mine))
          ++overlapsAtRespawn;
    }
  }
  // 18000 m are expected, give or take 360 m, which leaves room for the frames skipped at each
  // recentring.
  EXPECT_NEAR(travelled, 30.0 * 600, 30.0 * 600 * 0.02);
  // Fifteen jumps over 18000 m means one at least every 1200 m on average.
  EXPECT_GE(recentres, 15);
  EXPECT_EQ(overlapsAtRespawn, 0);

  int laneChanges = 0;
  std::set<const SceneObject*> cars;
  for (const Ref<trafic>& s : slots) {
    EXPECT_GE(s->respawnCount(), 1) << s->name() << " never came round: stuck";
    laneChanges += s->laneChangesCompleted();
    cars.insert(s->currentTrafficCarObject.get());
    // After many respawns a slot must still have just one child, so old cars do not pile up under
    // it.
    EXPECT_EQ(s->transform().childCount(), 1) << s->name();
  }
  // The set drops repeated pointers, so it is smaller than the slot list as soon as one car serves
  // two slots.
  EXPECT_EQ(cars.size(), slots.size()) << "two slots share a car";
  EXPECT_GE(laneChanges, 1);
  // The road ring still lies contiguous around the player.
  std::vector<float> zs;
  for (const Transitions& t : w.roads->transition) zs.push_back(t.RoadModule->transform().position().z);
  // The positions are sorted first because the check is about neighbours along z, whatever order
  // the list holds the modules in.
  std::sort(zs.begin(), zs.end());
  for (size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 100, 1e-2);
  EXPECT_LT(zs.front(), player.transform().position().z);
  EXPECT_GT(zs.back(), player.transform().position().z);
}

}  // namespace
}  // namespace tv
