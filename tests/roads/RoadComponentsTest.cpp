// Recentring, detail switch, track list, barrier glow and the stepwise mover.
#include "platform/render/Material.h"
#include "roads/DistanceToObject.h"
#include "roads/LodSwitch.h"
#include "roads/ModulesLods.h"
#include "roads/ObjectsToZero.h"
#include "roads/RoadPositionChange.h"
#include "support/RunFixtures.h"
#include "roads/tracks.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Shared by the tests that need a scene. The LodFor test has a suite name of its own because
// GoogleTest does not allow TEST and TEST_F in one suite.
class RoadComponentsTest : public test::EngineFixture {};

TEST_F(RoadComponentsTest, RecentresOnlyStrictlyBeyondTheLimitInTrafficMode) {
  struct Case {
    float carZ;
    GameMode mode;
    float worldZAfter;  // the root started at 0
  };
  constexpr GameMode T = GameMode::Traffic;
  // In traffic mode 1010 stays and 1020 moves the root to -1020, which brings the car to 0; the
  // negative side mirrors this. The same 1020 in the other two modes must leave the root alone.
  for (Case c : {Case{1010, T, 0}, Case{1020, T, -1020}, Case{-1010, T, 0}, Case{-1020.5f, T, 1020.5f},
                 Case{1020, GameMode::RaceTrack, 0}, Case{1020, GameMode::Drift, 0}}) {
    SceneObject& root = scene().CreateObject("World");
    SceneObject& cars = scene().CreateObject("Cars", &root.transform());
    SceneObject& car = scene().CreateObject("Car", &cars.transform());
    car.transform().position({4, 0.5f, c.carZ});
    // The root gets an x of its own so that a shift touching more than z would show. Its z stays
    // 0, which keeps the car at carZ.
    root.transform().position({1, 2, 0});
    test::UseAsPlayerCar(scene(), car);
    RunStarter::mode = c.mode;
    auto& r = root.AddComponent<ObjectsToZero>();
    Step();
    EXPECT_FLOAT_EQ(root.transform().position().z, c.worldZAfter) << c.carZ << " mode " << GameModeName(c.mode);
    EXPECT_FLOAT_EQ(root.transform().position().x, 1);
    // The field keeps the position measured before the shift: it still reads 1020 when the car
    // itself is already back at 0.
    EXPECT_FLOAT_EQ(r.carGlobalPosition.z, c.carZ);
    if (c.worldZAfter != 0) {
      EXPECT_NEAR(car.transform().position().z, 0, 1e-3);
    }
    // Each case builds a new world and player car, so the old root is destroyed and a frame is run
    // before the next begins.
    scene().Destroy(root);
    Step();
  }
}

// Exactly at 300 or 600 the answer is whatever is shown now, so a car standing on the boundary
// causes no flicker. With nothing shown yet, that means None at 600. Away from the boundaries the
// distance alone decides, and 10 goes from Lod2 straight to Lod0.
TEST(LodSwitch, KeepsTheShownVersionAtASwitchDistance) {
  struct Case {
    float d;
    LodLevel shown, expected;
  };
  for (Case c : {Case{100, LodLevel::None, LodLevel::Lod0}, Case{300, LodLevel::Lod0, LodLevel::Lod0},
                 Case{300, LodLevel::Lod2, LodLevel::Lod2}, Case{301, LodLevel::Lod0, LodLevel::Lod1},
                 Case{600, LodLevel::Lod1, LodLevel::Lod1}, Case{600, LodLevel::None, LodLevel::None},
                 Case{601, LodLevel::Lod1, LodLevel::Lod2}, Case{10, LodLevel::Lod2, LodLevel::Lod0}})
    EXPECT_EQ(LodFor(c.d, 300, 600, c.shown), c.expected) << c.d;
}

TEST_F(RoadComponentsTest, ModuleDetailSwitchesOnlyOnAChange) {
  SceneObject& car = scene().CreateObject("Car");
  test::UseAsPlayerCar(scene(), car);
  SceneObject& module = scene().CreateObject("Module");
  SceneObject* lod[3];
  for (int i = 0; i < 3; ++i) lod[i] = &scene().CreateObject("LOD" + std::to_string(i), &module.transform());
  auto& m = module.AddComponent<ModulesLods>();
  m.lod0 = *lod[0];
  m.lod1 = *lod[1];
  m.lod2 = *lod[2];
  // The module stays at the origin, so the car's z is the distance. One frame lets the component
  // react.
  auto at = [&](float d) {
    car.transform().position({0, 0, d});
    Step();
  };
  auto shown = [&] { return std::array<bool, 3>{lod[0]->activeSelf(), lod[1]->activeSelf(), lod[2]->activeSelf()}; };
  at(100);
  EXPECT_EQ(shown(), (std::array<bool, 3>{true, false, false}));
  EXPECT_FLOAT_EQ(m.distance, 100);
  at(450);
  EXPECT_EQ(shown(), (std::array<bool, 3>{false, true, false}));
  at(600);  // exactly at the far switch: stays
  EXPECT_EQ(shown(), (std::array<bool, 3>{false, true, false}));
  at(700);
  EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, true}));
  at(50);  // all the way back: the near version again
  EXPECT_EQ(shown(), (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(m.lod0showed);
  EXPECT_FALSE(m.lod2showed);
  // Not re-applied every frame: a version switched off elsewhere stays off.
  lod[0]->SetActive(false);
  at(60);
  EXPECT_FALSE(lod[0]->activeSelf());
}

TEST_F(RoadComponentsTest, TrackListWrapsAndStores) {
  SceneObject* world[3];
  // The menu starts inactive so that the list can be filled before activation reads the stored
  // index and shows a track.
  SceneObject& menu = scene().CreateObject("Menu", nullptr, false);
  auto& list = menu.AddComponent<tracks>();
  for (int i = 0; i < 3; ++i) world[i] = &scene().CreateObject("Track" + std::to_string(i), nullptr, false);
  for (int i = 0; i < 3; ++i) {
    Tracks t;
    t.name = "T" + std::to_string(i);
    // Each entry switches its own world on and names the other two to switch off, so choosing one
    // entry settles all three.
    t.active = {*world[i]};
    for (int j = 0; j < 3; ++j)
      if (j != i) t.deactive.push_back(*world[j]);
    list.track.push_back(t);
  }
  prefs().SetInt("track", 2);
  menu.SetActive(true);
  EXPECT_EQ(list.selectedTrack, 2);
  EXPECT_TRUE(world[2]->activeSelf());
  // Past the last entry, 2, the list wraps to 0, and PrevTrack wraps from 0 back to 2. Both write
  // the new index to the preferences at once.
  list.NextTrack();
  EXPECT_EQ(list.selectedTrack, 0);
  EXPECT_EQ(prefs().GetInt("track", -1), 0);
  EXPECT_TRUE(world[0]->activeSelf());
  EXPECT_FALSE(world[2]->activeSelf());
  list.PrevTrack();
  EXPECT_EQ(list.selectedTrack, 2);
  EXPECT_EQ(prefs().GetInt("track", -1), 2);

  // A stale stored index shows the first entry, with a warning.
  prefs().SetInt("track", 9);
  // The stored index is read on activation, so the menu has to go off and on again for the 9 to be
  // noticed.
  menu.SetActive(false);
  const uint64_t mark = Log::Mark();
  menu.SetActive(true);
  EXPECT_EQ(list.selectedTrack, 0);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
  EXPECT_TRUE(world[0]->activeSelf());
}

TEST_F(RoadComponentsTest, BarriersGlowBeyondTheClearZone) {
  struct Case {
    float x, left, right;
  };
  SceneObject& car = scene().CreateObject("Car");
  auto& glow = car.AddComponent<DistanceToObject>();
  glow.barier_left = std::make_shared<Material>();
  glow.barier_right = std::make_shared<Material>();
  // Positive x lights the right barrier and negative x the left. At 17 both are still dark; at
  // 25.5 the near one has an alpha of 0.1. One car runs through all the cases, so each dark case
  // after a lit one also proves that the glow goes out again.
  for (Case c : {Case{25.5f, 0, 0.1f}, Case{17, 0, 0}, Case{-17, 0, 0}, Case{-25.5f, 0.1f, 0}, Case{0, 0, 0}}) {
    car.transform().position({c.x, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(glow.barier_left->color().a, c.left) << c.x;
    EXPECT_FLOAT_EQ(glow.barier_right->color().a, c.right) << c.x;
    // The colour stays red even at zero alpha; only the alpha carries the distance.
    EXPECT_FLOAT_EQ(glow.barier_right->color().r, 1);
    EXPECT_FLOAT_EQ(glow.barier_right->color().g, 0);
  }
}

// The mover keeps a running z of its own, starting at 0, and writes it to the target: 0 - 120 =
// -120, not 77 - 120 = -43. The car is not a child of the target here, so it stays at 120 and the
// next frame subtracts another 120.
TEST_F(RoadComponentsTest, StepwiseMoverAccumulatesAnAbsoluteZ) {
  SceneObject& car = scene().CreateObject("Car");
  SceneObject& start = scene().CreateObject("Start");
  SceneObject& target = scene().CreateObject("Target");
  target.transform().position({5, 1, 77});
  test::UseAsPlayerCar(scene(), car);
  auto& mover = scene().CreateObject("Mover").AddComponent<RoadPositionChange>();
  mover.startPoint = start;
  mover.targetObject = target;
  mover.distanceToChange = 100;
  car.transform().position({0, 0, 99});
  Step();
  EXPECT_FLOAT_EQ(target.transform().position().z, 77);  // not yet
  car.transform().position({0, 0, 120});
  Step();
  EXPECT_FLOAT_EQ(target.transform().position().z, -120);  // its own z is not used
  EXPECT_FLOAT_EQ(target.transform().position().x, 5);
  Step();
  EXPECT_FLOAT_EQ(target.transform().position().z, -240);
  EXPECT_FALSE(mover.changePosition);
}

// Here the car hangs under the moved world, so each move also brings the car back and ends the
// condition that caused it.
TEST_F(RoadComponentsTest, StepwiseMoverBringsACarItCarriesBackToTheStartFromEitherSide) {
  SceneObject& start = scene().CreateObject("Start");
  SceneObject& world = scene().CreateObject("World");
  SceneObject& car = scene().CreateObject("Car", &world.transform());
  test::UseAsPlayerCar(scene(), car);
  auto& mover = scene().CreateObject("Mover").AddComponent<RoadPositionChange>();
  mover.startPoint = start;
  mover.targetObject = world;
  mover.distanceToChange = 100;
  car.transform().position({0, 0, 120});
  Step();
  EXPECT_FLOAT_EQ(world.transform().position().z, -120);
  EXPECT_NEAR(car.transform().position().z, 0, 1e-3);
  car.transform().position({0, 0, -110});  // reversed past the start point
  // The car is now 110 behind the start, so the running z goes from -120 to -120 + 110 = -10. The
  // world moves forward by 110 and the car returns to 0. The extra frames show that nothing moves
  // after that; a wrong sign would push the car further away each frame.
  Step(3);
  EXPECT_FLOAT_EQ(mover.positionZ, -10);
  EXPECT_NEAR(car.transform().position().z, 0, 1e-3) << "one step forward, not a run away backwards";
}

}  // namespace
}  // namespace tv
