// The road ring: its size, layout and wiring, the leapfrog of modules by the
// transition triggers, the weather sound and the one-frame latch of a trigger.
#include <memory>
#include <utility>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "roads/CreateRoads.h"
#include "roads/RoadRing.h"
#include "platform/vehicle/Drivetrain.h"
#include "support/RunFixtures.h"
#include "roads/road_new.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

TEST(RoadRingSize, MadeOdd) {
  struct Case {
    int requested, count, middle;
  };
  // An even request goes up to the next odd number, so that one module has equally many on both
  // sides. The middle is the zero-based index count / 2 rounded down: 4 becomes 5 with middle 2,
  // and 1 stays 1 with middle 0.
  for (Case c : {Case{4, 5, 2}, Case{5, 5, 2}, Case{2, 3, 1}, Case{1, 1, 0}, Case{7, 7, 3}, Case{10, 11, 5}}) {
    RoadRing::Size s = RoadRing::Odd(c.requested);
    EXPECT_EQ(s.count, c.count) << c.requested;
    EXPECT_EQ(s.middle, c.middle) << c.requested;
  }
}

TEST(RoadRingSize, WeatherVolumeFallsWithSpeed) {
  struct Case {
    float speed, volume;
  };
  // The volume falls in a straight line from 0.5 at rest to 0 at 500, so 250 gives 0.5 * (1 - 250
  // / 500) = 0.25. Outside that range it is held at the ends: 600 stays at 0 and -100 at 0.5.
  for (Case c : {Case{0, 0.5f}, Case{250, 0.25f}, Case{500, 0}, Case{600, 0}, Case{-100, 0.5f}})
    EXPECT_FLOAT_EQ(RoadRing::WeatherVolume(c.speed), c.volume) << c.speed;
}

TEST(RoadRingSize, OnlyTheTopRollOfTheThreeIsBadWeather) {
  // roll in 0..2 | bad weather
  const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}};
  for (const auto& [roll, bad] : cases) EXPECT_EQ(RoadRing::BadWeather(roll), bad) << roll;
}

// A template with a name and no build step, since the ring tests look at a module's place, name
// and state, not at its content.
std::shared_ptr<ObjectTemplate> Module(const char* name) {
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  return t;
}

std::shared_ptr<ObjectTemplate> Trigger(const char* name) {
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  // The build step runs on the object made from the template, so each trigger in the ring gets a
  // collider and a road_new of its own. The ring's wiring relies on that road_new being there.
  t->build = [](SceneObject& o) {
    o.AddComponent<BoxCollider>(Vector3{16, 10, 2}).isTrigger(true);
    o.AddComponent<road_new>();
  };
  return t;
}

class RoadRingTest : public test::EngineFixture {
 protected:
  void SetUp() override { InstallPhysics(engine()); }

  // Sets up a world with a ring and a tagged player, and runs one frame. numberOfRoads is the
  // requested count; the ring writes the odd count back to NumberOfRoads, so tests read it from
  // there.
  CreateRoads& Build(int numberOfRoads, float length) {
    SceneObject& world = scene().CreateObject("World");
    cars = &scene().CreateObject("CarsParent", &world.transform());
    cars->transform().position({3, 1, -50});
    traffic = &scene().CreateObject("TrafficParent", &world.transform());
    // The ring is created switched off so that its fields can be filled before the component
    // starts. Switched on from the start, it could build from empty examples.
    SceneObject& ring = scene().CreateObject("Road", &world.transform(), false);
    auto& r = ring.AddComponent<CreateRoads>();
    r.NumberOfRoads = numberOfRoads;
    r.RoadLenght = length;
    r.CarsParent = *cars;
    r.TrafficParent = *traffic;
    r.RoadExample = {Module("A"), Module("B")};
    r.RoadForwardTransitionExample = Trigger("Fwd");
    r.RoadBackwardTransitionExample = Trigger("Back");
    ring.SetActive(true);
    // The player hangs under the cars' parent, which the ring moves to the middle module. The tag
    // is what the triggers go by; the box is what the tests hand to them.
    player = &scene().CreateObject("Player", &cars->transform());
    player->tag("Player");
    playerBox = &player->AddComponent<BoxCollider>(Vector3{2, 1, 4});
    Step();
    return r;
  }

  // This is the position in the world, so a trigger reports its module's place plus its own
  // offset: 200 + 70 = 270 for the forward trigger of module 2.
  float Z(const Ref<SceneObject>& o) { return o->transform().position().z; }

  // Fires a trigger with a collider, outside the physics step, then runs one frame.
  void Fire(const Ref<SceneObject>& trigger, Collider& by) {
    trigger->SendTriggerEnter(by);
    // The contact sets a latch and the frame acts on it, so without this step the module would not
    // have moved yet.
    Step();
  }

  SceneObject* cars = nullptr;
  SceneObject* traffic = nullptr;
  SceneObject* player = nullptr;
  BoxCollider* playerBox = nullptr;
};

TEST_F(RoadRingTest, FourModulesBuildAnOddRingAroundTheMiddle) {
  CreateRoads& r = Build(4, 100);
  ASSERT_EQ(r.NumberOfRoads, 5);
  EXPECT_EQ(r.MiddleRoad, 2);
  ASSERT_EQ(r.transition.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const Transitions& t = r.transition[static_cast<size_t>(i)];
    // Modules stand one length apart from z = 0, and their triggers 70 ahead and 70 behind: module
    // 2 is at 200 with its triggers at 270 and 130.
    EXPECT_FLOAT_EQ(Z(t.RoadModule), 100.0f * i);
    EXPECT_FLOAT_EQ(Z(t.RoadForwardTransition), 100.0f * i + 70);
    EXPECT_FLOAT_EQ(Z(t.RoadBackwardTransition), 100.0f * i - 70);
    // Names count from 1 while the indices count from 0, so index 2 is module "3" with "Fwd3" and
    // "Back3".
    EXPECT_EQ(t.RoadModule->name(), std::to_string(i + 1));
    EXPECT_EQ(t.RoadForwardTransition->name(), "Fwd" + std::to_string(i + 1));
    EXPECT_EQ(t.RoadBackwardTransition->name(), "Back" + std::to_string(i + 1));
    EXPECT_EQ(t.RoadForwardTransition->transform().parent(), &t.RoadModule->transform());
    EXPECT_TRUE(t.RoadModule->activeSelf());
    // Only the middle module's pair is live at the start.
    EXPECT_EQ(t.RoadForwardTransition->activeSelf(), i == 2) << i;
    EXPECT_EQ(t.RoadBackwardTransition->activeSelf(), i == 2) << i;
  }
  // The ring lets go of its examples once it is built; the modules in transition are what remains
  // to work with.
  EXPECT_TRUE(r.RoadExample.empty());
  EXPECT_FALSE(r.RoadForwardTransitionExample);
  // The cars' parent is put on the middle module, 2 * 100 = 200. Its old z of -50 is replaced,
  // while x = 3 and y = 1 are kept.
  EXPECT_FLOAT_EQ(cars->transform().position().z, 200);
  EXPECT_FLOAT_EQ(cars->transform().position().x, 3);
  EXPECT_FLOAT_EQ(cars->transform().position().y, 1);
  EXPECT_FLOAT_EQ(traffic->transform().position().z, 200);
}

TEST_F(RoadRingTest, TriggersAreWiredModuloTheCount) {
  CreateRoads& r = Build(5, 100);
  auto fwd = [&](int i) { return r.transition[static_cast<size_t>(i)].RoadForwardTransition->GetComponent<road_new>(); };
  auto back = [&](int i) { return r.transition[static_cast<size_t>(i)].RoadBackwardTransition->GetComponent<road_new>(); };
  // Forward trigger of 0 moves module 0 − 2 = 3; the last one hands over to module 0.
  EXPECT_EQ(fwd(0)->ModuleChangeZ, r.transition[3].RoadModule);
  // A module moves by the length of the whole ring, 5 * 100 = 500, which takes it from one end to
  // just past the other and leaves the spacing as it was.
  EXPECT_FLOAT_EQ(fwd(0)->zPositionAdd, 500);
  EXPECT_EQ(fwd(4)->activate[0], r.transition[0].RoadForwardTransition);
  EXPECT_EQ(fwd(4)->activate[1], r.transition[0].RoadBackwardTransition);
  // A trigger hands over to both triggers of the neighbouring module and switches off its partner
  // on its own module. Otherwise two modules' triggers would be live at once.
  EXPECT_EQ(fwd(4)->deactivate[0], r.transition[4].RoadBackwardTransition);
  // Backwards the index goes up instead: (4 + 2) % 5 = 1, with the distance negative. The backward
  // trigger of 0 hands over to module 4, the wrap in the other direction.
  EXPECT_EQ(back(4)->ModuleChangeZ, r.transition[1].RoadModule);
  EXPECT_FLOAT_EQ(back(4)->zPositionAdd, -500);
  EXPECT_EQ(back(0)->activate[0], r.transition[4].RoadForwardTransition);
  EXPECT_EQ(back(0)->deactivate[0], r.transition[0].RoadForwardTransition);
}

TEST_F(RoadRingTest, DrivingOnLeapfrogsTheModuleFarthestBehind) {
  CreateRoads& r = Build(5, 100);
  // With the player on module 2, the module farthest behind is 2 - 2 = 0, at z = 0.
  const Ref<SceneObject> first = r.transition[0].RoadModule;
  const Ref<SceneObject> fwd2 = r.transition[2].RoadForwardTransition;
  EXPECT_FLOAT_EQ(Z(fwd2), 270);

  fwd2->SendTriggerEnter(*playerBox);
  // The contact only latches; the move waits for the frame.
  EXPECT_TRUE(fwd2->GetComponent<road_new>()->action);
  EXPECT_FLOAT_EQ(Z(first), 0);
  Step();
  EXPECT_FLOAT_EQ(Z(first), 500);
  EXPECT_FALSE(fwd2->GetComponent<road_new>()->action);
  // The used pair goes off and the pair of module 3 comes on, so the same trigger cannot send
  // module 0 on by another 500.
  EXPECT_FALSE(fwd2->activeSelf());
  EXPECT_FALSE(r.transition[2].RoadBackwardTransition->activeSelf());
  EXPECT_TRUE(r.transition[3].RoadForwardTransition->activeSelf());
  EXPECT_TRUE(r.transition[3].RoadBackwardTransition->activeSelf());
  // The moved module took its triggers along.
  EXPECT_FLOAT_EQ(Z(r.transition[0].RoadForwardTransition), 570);

  // Next module on: the one at 100 goes to 600.
  Fire(r.transition[3].RoadForwardTransition, *playerBox);
  EXPECT_FLOAT_EQ(Z(r.transition[1].RoadModule), 600);
  EXPECT_TRUE(r.transition[4].RoadForwardTransition->activeSelf());
}

TEST_F(RoadRingTest, ReversingMovesTheModuleFarthestAheadBack) {
  CreateRoads& r = Build(5, 100);
  Fire(r.transition[2].RoadBackwardTransition, *playerBox);
  // Module 4 is the farthest ahead, at 400, and goes back by 500 to -100. That closes up to module
  // 0 at 0, and the live pair moves to module 1.
  EXPECT_FLOAT_EQ(Z(r.transition[4].RoadModule), -100);
  EXPECT_TRUE(r.transition[1].RoadForwardTransition->activeSelf());
  EXPECT_TRUE(r.transition[1].RoadBackwardTransition->activeSelf());
  EXPECT_FALSE(r.transition[2].RoadForwardTransition->activeSelf());
  EXPECT_FALSE(r.transition[2].RoadBackwardTransition->activeSelf());
}

TEST_F(RoadRingTest, AnotherTagFiresNothing) {
  CreateRoads& r = Build(5, 100);
  SceneObject& other = scene().CreateObject("Truck");
  other.tag("Car");
  auto& box = other.AddComponent<BoxCollider>();
  // Fire runs the frame too, so a latch set by mistake would have moved module 0 and switched the
  // pair off by the time of the checks.
  Fire(r.transition[2].RoadForwardTransition, box);
  EXPECT_FLOAT_EQ(Z(r.transition[0].RoadModule), 0);
  EXPECT_TRUE(r.transition[2].RoadForwardTransition->activeSelf());
}

TEST_F(RoadRingTest, WeatherSoundFollowsTheDrivetrainSpeed) {
  CreateRoads& r = Build(3, 100);
  SceneObject& sounds = scene().CreateObject("Sounds");
  auto& good = sounds.AddComponent<AudioSource>();
  auto& bad = sounds.AddComponent<AudioSource>();
  r.goodWeatherAudioSource = good;
  r.badWeatherAudioSource = bad;
  // A drivetrain on a switched-off object keeps the speed the test gives it.
  SceneObject& car = scene().CreateObject("Car", nullptr, false);
  auto& drivetrain = car.AddComponent<vehicle::Drivetrain>();
  // The ring is not given the drivetrain directly; it gets the speed through the player's car set
  // here.
  test::UseAsPlayerCar(scene(), car).drivetrainScript = drivetrain;
  drivetrain.currentspeed = 250;
  Step();
  EXPECT_FLOAT_EQ(good.volume, 0.25f);
  // Both sources get the same volume, so the check holds whichever weather this world rolled.
  EXPECT_FLOAT_EQ(bad.volume, 0.25f);
  drivetrain.currentspeed = 600;
  Step();
  EXPECT_FLOAT_EQ(good.volume, 0);
}

TEST_F(RoadRingTest, WeatherIsRolledOncePerWorld) {
  // Over many worlds about a third get bad weather; each world keeps its roll.
  int bad = 0;
  for (int i = 0; i < 60; ++i) {
    SceneObject& ring = scene().CreateObject("Road", nullptr, false);
    SceneObject& particle = scene().CreateObject("Rain", nullptr, false);
    auto& r = ring.AddComponent<CreateRoads>();
    // A ring of one module is the smallest there is: count 1, middle 0. That keeps 60 worlds
    // cheap.
    r.NumberOfRoads = 1;
    r.RoadExample = {Module("A")};
    r.RoadForwardTransitionExample = Trigger("F");
    r.RoadBackwardTransitionExample = Trigger("B");
    r.badWeatherParticle = particle;
    ring.SetActive(true);
    Step();
    const bool rolled = r.badWeather;
    // The rain object starts switched off, so it is active exactly when this world rolled bad
    // weather.
    EXPECT_EQ(particle.activeSelf(), rolled);
    Step(3);
    EXPECT_EQ(r.badWeather, rolled);
    bad += rolled;
    scene().Destroy(ring);
    Step();
  }
  // One in three of 60 worlds is 20, with a standard deviation of about 3.7. The bounds lie some
  // four and five deviations away, wide enough for luck but not for a roll that is stuck or the
  // wrong way round.
  EXPECT_GT(bad, 5);
  EXPECT_LT(bad, 40);
}

}  // namespace
}  // namespace tv
