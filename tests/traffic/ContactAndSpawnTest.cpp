// Contact handlers and their end-of-frame timing; the spawner and the two sliders.
#include <cmath>
#include <limits>

#include "TrafficFixture.h"
#include "platform/core/StopRequest.h"
#include "platform/physics/Collision.h"
#include "roads/tracks.h"
#include "traffic/ContactHandlers.h"
#include "traffic/CreateTraffic.h"
#include "traffic/TrafficSettings.h"
#include "traffic/TrafficSliders.h"

namespace tv {
namespace {

// Sends a contact from `other` to `target` during Update of the next frame and
// records, in LateUpdate of that frame, what the target looked like.
class ContactProbe : public Component {
 public:
  // Both are Refs because the target may be destroyed while the probe lives on; a Ref to a
  // destroyed object reads false.
  Ref<SceneObject> target, other;
  bool fired = false;
  bool existedLate = false;
  std::string tagLate;
  void Update() override {
    if (fired || !target) return;
    // Set before the send, so a probe delivers one contact however many frames follow.
    fired = true;
    // The contact is built by hand and sent straight to the target, so the two bodies need not
    // touch and the frame of the contact is known exactly.
    Collision c;
    c.gameObject = other.get();
    c.collider = other->GetComponent<Collider>();
    c.transform = &other->transform();
    target->SendCollisionEnter(c);
  }
  void LateUpdate() override {
    // A non-empty tagLate doubles as the mark that the state has been recorded, so later frames do
    // not overwrite what was seen in the frame of the contact.
    if (!fired || !tagLate.empty()) return;
    // An object already queued for destruction counts as gone here, which tells a handler that
    // destroys at once from one that waits.
    existedLate = target && !target->pendingDestroy();
    tagLate = target ? target->tag() : "";
  }
};

class ContactTest : public test::TrafficFixture {
 protected:
  ContactProbe& Probe(SceneObject& target, SceneObject& other) {
    auto& p = scene().CreateObject("Probe").AddComponent<ContactProbe>();
    p.target = target;
    p.other = other;
    return p;
  }
  // The tag is what the handlers judge by; the collider is there because the probe looks one up to
  // fill in the contact.
  SceneObject& Toucher(const char* tag) {
    SceneObject& o = scene().CreateObject(tag);
    o.tag(tag);
    o.AddComponent<BoxCollider>();
    return o;
  }
};

TEST_F(ContactTest, TrafficCrashesWhenHitByThePlayerOrAnotherCar) {
  struct Case {
    const char* tag;
    bool crashes;
  };
  for (Case c : {Case{"Player", true}, Case{"Car", true}, Case{"Untagged", false}}) {
    // The car is read from the slot only after a Step, since it is during that frame that the slot
    // creates it.
    player->transform().position({0, 0.5f, -100});
    trafic& t = Slot(6, 0);
    Step();
    SceneObject& car = *t.currentTrafficCarObject;
    car.AddComponent<TrafficCrash>();
    auto* lods = car.GetComponent<TrafficLods>();
    // Taken anew for each case, so a "Crash" line logged by an earlier case cannot satisfy this
    // one.
    const uint64_t mark = Log::Mark();
    Probe(car, Toucher(c.tag));
    Step();
    // The line is expected for the untagged toucher too: the handler logs the contact whether or
    // not it leads to a crash.
    EXPECT_TRUE(Log::ContainsSince(mark, "Crash"));
    EXPECT_EQ(t.crash, c.crashes) << c.tag;
    EXPECT_EQ(lods->damageLodGameObject->activeSelf(), c.crashes) << c.tag;
    EXPECT_EQ(lods->enabled(), !c.crashes) << c.tag;
    if (c.crashes) {
      EXPECT_FALSE(lods->lod0->activeSelf());
      // Masking with FreezeRotation checks that no rotation axis is still locked, so the wreck can
      // tumble; other constraints may remain.
      EXPECT_EQ(t.carRigidBody->constraints() & Constraints::FreezeRotation, 0u);
    }
    // The slot goes before the next case, and the extra frame lets the destruction take effect.
    scene().Destroy(t.gameObject());
    Step();
  }
}

TEST_F(ContactTest, WithoutACrashedVersionTheDetailSwitchKeepsWorking) {
  player->transform().position({0, 0.5f, -100});
  trafic& t = Slot(6, 0);
  // Must be replaced before the Step, because the slot builds its car from this list in that
  // frame.
  t.carprefab = {test::TestCar(false)};
  Step();
  SceneObject& car = *t.currentTrafficCarObject;
  car.AddComponent<TrafficCrash>();
  Probe(car, Toucher("Player"));
  Step();
  ASSERT_TRUE(t.crash);
  auto* lods = car.GetComponent<TrafficLods>();
  // With no damaged version to show, the crash leaves the switch on; turning it off would freeze
  // the car at whichever version was visible.
  EXPECT_TRUE(lods->enabled());
  player->transform().position({0, 0.5f, -60});  // about 60 away: the middle version
  Step(2);
  EXPECT_TRUE(lods->lod1->activeSelf());
  EXPECT_FALSE(lods->lod0->activeSelf());
}

// Follows the delay over two frames: the contact comes in the first frame's Update, the object is
// neither gone nor pending in LateUpdate, it outlives that frame, and the Ref reads false after
// the second.
TEST_F(ContactTest, DestroyOnCollisionGoesInTheNextFrame) {
  SceneObject& junk = scene().CreateObject("Cone");
  junk.AddComponent<DestroyOnCollision>();
  Ref<SceneObject> ref = junk;
  ContactProbe& probe = Probe(junk, Toucher("Player"));
  Step();
  EXPECT_TRUE(probe.existedLate);
  EXPECT_TRUE(ref) << "still there after the frame of the contact";
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(ContactTest, DisCrashTagAppearsAtTheEndOfTheFrame) {
  SceneObject& post = scene().CreateObject("Post");
  post.tag("Fence");
  post.AddComponent<DisCrashOnCollision>();
  ContactProbe& probe = Probe(post, Toucher("Player"));
  Step();
  // LateUpdate still sees the old tag while the check after the Step sees the new one, so the
  // change falls between LateUpdate and the end of the same frame.
  EXPECT_EQ(probe.tagLate, "Fence");
  EXPECT_EQ(post.tag(), "DisCrash");

  SceneObject& other = scene().CreateObject("Post2");
  other.tag("Fence");
  other.AddComponent<DisCrashOnCollision>();
  Probe(other, Toucher("Car"));
  // Two frames, so that a late tag change would have had time to show.
  Step(2);
  EXPECT_EQ(other.tag(), "Fence");
}

class SpawnTest : public test::TrafficFixture {
 protected:
  CreateTraffic& Spawner(std::vector<Lanes> lanes, float distance = 500) {
    // Created inactive so that the lanes and the distance are in place before the spawner wakes;
    // SetActive comes last for that reason.
    SceneObject& o = scene().CreateObject("TrafficParent", nullptr, false);
    auto& c = o.AddComponent<CreateTraffic>();
    c.lanes = std::move(lanes);
    c.distance = distance;
    o.SetActive(true);
    return c;
  }
  TemplatePtr SlotTemplate() {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = "Slot";
    auto car = test::TestCar();
    // The lambda holds its own copy of the car template pointer, so the slot template can be built
    // long after this function has returned.
    t->build = [car](SceneObject& o) { o.AddComponent<trafic>().carprefab = {car}; };
    return t;
  }
};

TEST_F(SpawnTest, FillsEveryLaneAroundThePlayer) {
  prefs().SetInt("trafficvolume", 5);
  prefs().SetFloat("trafficspeed", 1.2f);
  player->transform().position({0, 0.5f, 250});
  auto slot = SlotTemplate();
  CreateTraffic& c = Spawner({{6, false, slot, 20, true, false}, {2, false, slot, 25, true, true},
                              {-2, true, slot, 25, false, true}});
  Step();
  ASSERT_EQ(c.slots().size(), 15u);
  EXPECT_EQ(CreateTraffic::obj, &c);
  for (size_t i = 0; i < c.slots().size(); ++i) {
    const trafic& t = *c.slots()[i];
    // Slots are stored lane by lane, five to a lane here: index 7 belongs to lane 1.
    const size_t lane = i / 5;
    EXPECT_EQ(t.name(), "Traffic" + std::to_string(lane + 1));
    EXPECT_EQ(t.transform().parent(), &c.transform());
    EXPECT_FLOAT_EQ(t.distanceforward, 500);
    const float z = t.transform().position().z;
    // No car within 30 of the player; the moved ones queue from P − 15 in 7-unit steps.
    EXPECT_FALSE(z > 250 - 15 && z <= 280) << z;
    if (t.respawnCount() > 0) continue;  // put back on the road already
    // One car per 200-long stretch from P + 300 down (mirrored for the oncoming lane).
    const float ahead = t.reverse ? -(z - 250) : z - 250;
    // Five stretches of 200 reach from 300 down to 300 − 5 × 200 = −700; the 1 on either end is
    // tolerance.
    EXPECT_GE(ahead, -700 - 1) << z;
    EXPECT_LE(ahead, 300 + 1) << z;
  }
  const trafic& first = *c.slots()[0];   // lane 0, forward: left is lane 1
  // The lane's 20 times the stored speed factor 1.2. The neighbour's speed below is scaled the
  // same way: 25 × 1.2 = 30.
  EXPECT_FLOAT_EQ(first.speed, 24);
  EXPECT_TRUE(first.canTurnLeft);
  EXPECT_FLOAT_EQ(first.turnLeftX, 2);
  EXPECT_FLOAT_EQ(first.turnLeftSpeed, 30);
  EXPECT_FALSE(first.canTurnRight);
  const trafic& middle = *c.slots()[5];  // lane 1: right is lane 0; its left is lane 2
  EXPECT_TRUE(middle.canTurnRight);
  EXPECT_FLOAT_EQ(middle.turnRightX, 6);
  EXPECT_TRUE(middle.canTurnLeft);
  const trafic& oncoming = *c.slots()[10];  // lane 2, backward: right is lane 3 (absent)
  EXPECT_TRUE(oncoming.reverse);
  // The lane's own settings allow a right turn, but there is no lane at index 3 to turn into, so
  // the spawner must withhold it.
  EXPECT_FALSE(oncoming.canTurnRight);
  EXPECT_FALSE(oncoming.canTurnLeft);
  EXPECT_LT(oncoming.transform().forward().z, -0.99f);
}

TEST_F(SpawnTest, NoCarsForADensityOfZero) {
  prefs().SetInt("trafficvolume", 0);
  CreateTraffic& c = Spawner({{6, false, SlotTemplate(), 20, false, false}});
  Step();
  EXPECT_TRUE(c.slots().empty());
}

TEST_F(SpawnTest, AStopRequestEndsTheFillingOfTheRoad) {
  // As after a SIGTERM during set-up: the run will end before its first frame is drawn.
  StopRequest::Raise();
  CreateTraffic& c = Spawner({{6, false, SlotTemplate(), 20, false, false}});
  Step();
  // Cleared before the check, so the raised request does not carry over into later tests.
  StopRequest::Clear();
  EXPECT_TRUE(c.slots().empty());
}

TEST_F(SpawnTest, AHugeStoredDensityIsCappedPerLaneWithAWarning) {
  prefs().SetInt("trafficvolume", 1000000000);  // laneCount × n would overflow an int
  CreateTraffic& c = Spawner({{6, false, SlotTemplate(), 20, false, false}, {2, false, SlotTemplate(), 20, false, false}});
  Step();
  // The cap applies to each lane separately, so two lanes give twice the limit.
  EXPECT_EQ(c.slots().size(), 2u * TrafficSettings::kMaxCarsPerLane);
  EXPECT_TRUE(Log::ContainsSince(logMark_, "\"trafficvolume\" = 1000000000"));
  EXPECT_EQ(prefs().GetInt("trafficvolume"), 1000000000) << "the stored value is left as it is";
}

// Bad stored values give bounded traffic at the spawner and in the sliders (which
// store what they show), with a warning; a factor that is not a number is the default.
TEST_F(SpawnTest, StoredTrafficValuesOutsideTheirRangesAreClampedByEveryReader) {
  // The spawner and the density slider have different upper limits: a stored 100 fills a lane up
  // to kMaxCarsPerLane, while the slider brings it down to 10. The speed limits are the same for
  // both, 0.5 to 1.5.
  struct Case {
    int volume;
    float speed;
    size_t slotsPerLane;   // at the spawner
    float factor;          // the spawner's speed factor
    float sliderSpeed;     // what the speed slider shows and stores
    int sliderVolume;      // what the density slider stores
  } cases[] = {
      {-1, -1, 0, 0.5f, 0.5f, 0},
      {0, 2, 0, 1.5f, 1.5f, 0},  // no traffic is a choice the density slider keeps
      {2147483647, 100, TrafficSettings::kMaxCarsPerLane, 1.5f, 1.5f, 10},
      {100, std::nanf(""), TrafficSettings::kMaxCarsPerLane, 1, 1, 10},
      {3, std::numeric_limits<float>::infinity(), 3, 1, 1, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("volume " + std::to_string(k.volume) + ", speed " + std::to_string(k.speed));
    prefs().SetInt("trafficvolume", k.volume);
    prefs().SetFloat("trafficspeed", k.speed);
    const uint64_t mark = Log::Mark();
    // The spawner has to run before the sliders exist: they write their clamped values back to the
    // settings, and it would then no longer meet the bad ones.
    CreateTraffic& c = Spawner({{2, false, SlotTemplate(), 20, false, false}});
    Step();
    EXPECT_EQ(c.slots().size(), k.slotsPerLane);
    EXPECT_FLOAT_EQ(c.speedModificator, k.factor);
    for (const Ref<trafic>& t : c.slots()) EXPECT_FLOAT_EQ(t->speed, 20 * k.factor);
    // Each case stores a speed that is out of range or not finite, so the warning is due in all of
    // them.
    EXPECT_TRUE(Log::ContainsSince(mark, "\"trafficspeed\"")) << "one warning names the key";

    SceneObject& sliders = scene().CreateObject("Sliders", nullptr, false);
    auto& speed = sliders.AddComponent<TrafficSpeedCustomize>();
    sliders.AddComponent<TrafficVolumeCustomize>();
    sliders.SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(speed.value, k.sliderSpeed);
    EXPECT_FLOAT_EQ(prefs().GetFloat("trafficspeed"), k.sliderSpeed);
    EXPECT_EQ(prefs().GetInt("trafficvolume"), k.sliderVolume);
    scene().Destroy(sliders);
    // Removed along with the sliders, so the next case's spawner starts on an empty road.
    scene().Destroy(c.gameObject());
    Step();
  }
}

TEST_F(SpawnTest, SlidersClampStoreAndReachEverySpawner) {
  SceneObject& menu = scene().CreateObject("Menu");
  auto& list = menu.AddComponent<tracks>();
  // Both track objects stay inactive, so the sliders have to find the spawners through the track
  // list rather than among the running objects.
  SceneObject& a = scene().CreateObject("A", nullptr, false);
  SceneObject& b = scene().CreateObject("B", nullptr, false);
  auto& ca = a.AddComponent<CreateTraffic>();
  auto& cb = b.AddComponent<CreateTraffic>();
  list.track = {{"A", {}, a, {}, {}}, {"B", {}, b, {}, {}}};
  prefs().SetFloat("trafficspeed", 2);
  prefs().SetInt("trafficvolume", 1);
  SceneObject& sliders = scene().CreateObject("Sliders", nullptr, false);
  auto& speed = sliders.AddComponent<TrafficSpeedCustomize>();
  auto& volume = sliders.AddComponent<TrafficVolumeCustomize>();
  // The selectors and the stored values are set while the sliders are still inactive, as they read
  // them when they start.
  speed.trackSelector = menu;
  volume.trackSelector = menu;
  sliders.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(speed.value, 1.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("trafficspeed"), 1.5f);
  EXPECT_FLOAT_EQ(ca.speedModificator, 1.5f);
  // A stored density of 1 shows as slider value 0, yet the stored number stays 1 and does not
  // become 0.
  EXPECT_FLOAT_EQ(volume.value, 0);
  EXPECT_EQ(prefs().GetInt("trafficvolume"), 1);
  volume.value = 0.3f;
  volume.TrafficVolumeChange();
  EXPECT_EQ(prefs().GetInt("trafficvolume"), 3);
  // Speed was checked on the first track's spawner and density is checked on the second's, so
  // together they show that the sliders go through the whole list.
  EXPECT_EQ(cb.trafficNumber, 3);
}

}  // namespace
}  // namespace tv
