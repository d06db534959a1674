// The game's track worlds built from data/: each starts off, the traffic tracks carry
// lanes and a spawner on their own dressed road, the drift lot carries none, and the
// worlds look different from one another.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "environment/GameTime.h"
#include "environment/LightController.h"
#include "environment/NightObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderers.h"
#include "roads/CreateRoads.h"
#include "scene/tracks/TrackProps.h"
#include "scene/tracks/TrackWorlds.h"
#include "support/EngineFixture.h"
#include "support/RunFixtures.h"
#include "roads/LeapfrogRoad.h"
#include "roads/RoadPositionChange.h"
#include "traffic/CreateTraffic.h"

namespace tv {
namespace {

// Loads the shipped track data and some deliberately bad data, then builds the worlds into a scene
// and checks their objects before and after one is switched on. The loader tests need no scene
// objects; the others start from BuildTrackWorlds, whose worlds come back with their roots
// inactive. To run a world, a test places the player car, activates the root and steps the engine,
// in that order, and only then looks at the laid road modules. Many parts are found by object
// name, such as "Lot", "Detail" or "LOD0", so renaming one in the builder breaks its lookup here.
class TrackWorldsTest : public test::EngineFixture {
 protected:
  void SetUp() override { InstallPhysics(engine()); }

  // A still player car under the world's car parent, as the run start leaves it.
  void PlaceCar(const scene::TrackWorld& w) {
    SceneObject& p = scene().CreateObject("PlayerCar", &w.carsParent->transform());
    p.tag("Player");
    p.layer(Layers::PlayerCar);
    p.transform().localPosition({0, 1, 0});
    auto& body = p.AddComponent<RigidBody>();
    // Kinematic, so gravity and contacts don't move the car while the engine steps; the distance
    // checks further down need it to stay put.
    body.isKinematic(true);
    p.AddComponent<BoxCollider>(Vector3{1.4f, 1, 4.4f});
    test::UseAsPlayerCar(scene(), p);
  }

  template <class T>
  static size_t Count(const scene::TrackWorld& w) {
    // The argument true takes in inactive objects, which matters because a world's root is off
    // until a test turns it on.
    return w.root->GetComponentsInChildren<T>(true).size();
  }
};

TEST_F(TrackWorldsTest, ShippedDataReadsCleanly) {
  // Taken before the first load and counted from at the very end, so a warning from the list, a
  // traffic track or the lot fails the test.
  const uint64_t mark = Log::Mark();
  const scene::TrackListData list = scene::LoadTrackListData(TREVOLANT_DATA_DIR);
  ASSERT_GE(list.traffic.size(), 3u);
  ASSERT_GE(list.drift.size(), 1u);
  for (const std::string& f : list.traffic) {
    const scene::TrafficTrackData d = scene::LoadTrafficTrackData(TREVOLANT_DATA_DIR, f);
    EXPECT_GE(d.world.track.lanes.size(), 2u) << f;
    // Both lists describe the same modules, this one holding their props and spacing, so their
    // lengths have to agree.
    EXPECT_EQ(d.modules.size(), d.world.roads.modules.size()) << f;
    // More than 0 pieces marks a leapfrog road, whose variety comes from its variants and their
    // subs. With 0 pieces the variety has to come from the plain modules instead.
    if (d.leapfrog.pieces > 0) {
      EXPECT_GE(d.leapfrog.variants.size(), 2u) << f;
      for (const scene::LeapfrogVariantData& v : d.leapfrog.variants) EXPECT_GE(v.subs.size(), 2u) << f << " " << v.name;
    } else {
      EXPECT_GE(d.world.roads.modules.size(), 2u) << f;
    }
    // A lane's x counts from the middle of the road, so half the width bounds it on both sides: a
    // road 24 wide takes lanes between -12 and 12, the ends excluded.
    for (const scene::LaneData& l : d.world.track.lanes)
      EXPECT_LT(std::abs(l.x), d.world.roads.roadWidth * 0.5f) << f << ": lanes lie on the tarmac";
  }
  // The result is not looked at; the load is here for the warnings it might log.
  scene::LoadDriftLotData(TREVOLANT_DATA_DIR, list.drift[0]);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 0u);
}

TEST_F(TrackWorldsTest, BadOrMissingDataWarnsAndKeepsDefaults) {
  const std::string dir = ::testing::TempDir() + "/tracks_bad";
  std::filesystem::create_directories(dir + "/tracks");
  // Eight entries are wrong, which is where the count of 8 below comes from: term is a number,
  // barrier_offset 4 lies inside the road's half width of 15, ground has a red of 2, and props,
  // prop_spacing, centre_line, patches and shoulder each hold a value that can't be used.
  std::ofstream(dir + "/tracks/odd.toml") << "term = 5\n[road]\nroad_width = 30\nbarrier_offset = 4\n"
                                               "[look]\nground = [2, 0, 0]\n[[module]]\nname = \"M\"\nprops = \"castles\"\n"
                                               "prop_spacing = -1\n[surface]\ncentre_line = \"zigzag\"\npatches = 99\n"
                                               "shoulder = \"moat\"\n";
  const uint64_t mark = Log::Mark();
  const scene::TrafficTrackData d = scene::LoadTrafficTrackData(dir, "odd");
  EXPECT_GE(Log::CountSince(mark, LogLevel::Warning), 8u);
  // Unknown words fall back to a usable kind: zigzag to Double, moat to Gravel, castles to Open.
  // Numbers are replaced too, patches of 99 by 8 and a spacing of -1 by 50.
  EXPECT_EQ(d.surface.markings.centre, scene::LineKind::Double);
  EXPECT_EQ(d.surface.asphalt.patches, 8) << "brought to the end of its range";
  EXPECT_EQ(d.surface.shoulder, scene::ShoulderKind::Gravel);
  ASSERT_EQ(d.modules.size(), 1u);
  EXPECT_EQ(d.modules[0].props, std::vector<scene::PropKind>{scene::PropKind::Open});
  EXPECT_EQ(d.modules[0].propSpacing, 50);
  // With no usable text for term, the name is made from the file's: "odd" gives "track_odd".
  EXPECT_EQ(d.look.term, "track_odd");
  // A road 30 wide ends 15 from its middle, so the offset of 4 must have been raised above 15.
  EXPECT_GT(d.world.roads.barrierOffset, d.world.roads.roadWidth * 0.5f) << "barriers off the tarmac";
  EXPECT_LE(d.look.ground.r, 1.0f);

  // A leapfrog road asking for fifty pieces, with a variant that has nothing inside.
  std::ofstream(dir + "/tracks/leaps.toml") << "[leapfrog]\npieces = 50\n[[leapfrog.variant]]\nname = \"Empty\"\n";
  // A fresh mark keeps the first file's warnings out of this count.
  const uint64_t leapsMark = Log::Mark();
  const scene::TrafficTrackData leaps = scene::LoadTrafficTrackData(dir, "leaps");
  // One warning for the 50 pieces, brought down to 8, and one for the variant without subs, which
  // is given a single one.
  EXPECT_GE(Log::CountSince(leapsMark, LogLevel::Warning), 2u);
  EXPECT_EQ(leaps.leapfrog.pieces, 8);
  ASSERT_EQ(leaps.leapfrog.variants.size(), 1u);
  EXPECT_EQ(leaps.leapfrog.variants[0].subs.size(), 1u);

  // This test wrote neither a file for this lot nor a track list, so both loads have to return
  // built-in defaults.
  const scene::DriftLotData lot = scene::LoadDriftLotData(dir, "absent");
  EXPECT_EQ(lot.name, "DriftLot");
  const scene::TrackListData list = scene::LoadTrackListData(dir);
  EXPECT_EQ(list.traffic.size(), 4u);
}

TEST_F(TrackWorldsTest, EveryWorldStartsOffWithItsOwnPieces) {
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  ASSERT_TRUE(worlds.environment.clock);
  ASSERT_GE(worlds.traffic.size(), 3u);
  ASSERT_GE(worlds.drift.size(), 1u);
  for (const scene::TrackWorld& w : worlds.traffic) {
    ASSERT_TRUE(w.root);
    EXPECT_FALSE(w.root->activeSelf()) << w.name;
    ASSERT_TRUE(w.traffic) << w.name;
    EXPECT_EQ(w.trafficGO->GetComponent<CreateTraffic>(), w.traffic.get());
    EXPECT_GE(w.traffic->lanes.size(), 2u) << w.name;
    EXPECT_FALSE(w.name.empty());
    // Leapfrog worlds have no road ring and so no rain, and the loop moves on before the rain
    // checks. They need several pieces but exactly one RoadPositionChange.
    if (!w.roads) {  // a road of leapfrogging pieces, dry
      EXPECT_GE(Count<RoadPrefabLogic>(w), 2u) << w.name;
      EXPECT_EQ(Count<RoadPositionChange>(w), 1u) << w.name;
      continue;
    }
    // Rain is the road ring's bad-weather effect and waits for its roll.
    ASSERT_TRUE(w.rain) << w.name;
    EXPECT_EQ(w.roads->badWeatherParticle.get(), w.rain.get());
    EXPECT_FALSE(w.rain->activeSelf());
  }
  for (const scene::TrackWorld& w : worlds.drift) {
    EXPECT_FALSE(w.root->activeSelf());
    EXPECT_FALSE(w.traffic);
    // Inactive objects are searched here as well; otherwise null could merely mean that the root
    // is off.
    EXPECT_EQ(w.root->GetComponentInChildren<CreateTraffic>(true), nullptr);
    EXPECT_EQ(w.root->GetComponentInChildren<CreateRoads>(true), nullptr);
    EXPECT_GT(Count<NightObject>(w), 0u) << "floodlights";
    EXPECT_NE(w.root->transform().Find("Cones"), nullptr);
    ASSERT_TRUE(w.carsParent);
  }
  // The worlds differ in their road variants and what stands beside them.
  std::set<std::vector<std::string>> looks, variants;
  for (const auto* list : {&worlds.traffic, &worlds.drift})
    for (const scene::TrackWorld& w : *list) {
      looks.insert(w.propSets);
      variants.insert(w.moduleNames);
    }
  // A set drops duplicates, so its size matches the number of worlds only if no two share a list.
  // With three traffic worlds and one lot, both sets must hold four entries. The lists compare in
  // order, so the same names in another order count as different.
  EXPECT_EQ(looks.size(), worlds.traffic.size() + worlds.drift.size());
  EXPECT_EQ(variants.size(), worlds.traffic.size() + worlds.drift.size());
}

TEST_F(TrackWorldsTest, TheDriftLotIsPaintedWithBaysArrowsAndItsNameAndSignedOverItsFarWall) {
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  ASSERT_GE(worlds.drift.size(), 1u);
  const scene::TrackWorld& w = worlds.drift[0];
  Transform* lot = w.root->transform().Find("Lot");
  ASSERT_NE(lot, nullptr);
  // Half the lot's side, read from the mesh so that the limits below follow the size given in the
  // data. It is used along z as well, which takes the lot to be square.
  const float half = lot->gameObject().GetComponent<MeshFilter>()->sharedMesh->bounds().extents.x;
  Transform* lines = w.root->transform().Find("Lines");
  ASSERT_NE(lines, nullptr);
  const Mesh& paint = *lines->gameObject().GetComponent<MeshFilter>()->sharedMesh;
  // Paint where the old lot had none: the bays by the start wall, either side of the
  // car, and the name beyond the circles.
  size_t bays = 0, word = 0;
  // With a half side of 100, a vertex counts as a bay's when z is below -94 and x is more than 18
  // from the middle, and as the name's when z is above 52 and x is within 16. The positions are
  // the mesh's own, with no transform applied.
  for (const Vector3& v : paint.vertices) {
    if (v.z < -half + 6 && std::abs(v.x) > 18) ++bays;
    if (v.z > half * 0.52f && std::abs(v.x) < 16) ++word;
  }
  // A painted line is reckoned at four vertices, so twenty lines make 80 and fifteen strokes make
  // 60.
  EXPECT_GE(bays, 4u * 20) << "twenty bay lines or more";
  EXPECT_GE(word, 4u * 15) << "the letters' strokes";
  // The board stands beyond the far wall, clear of the tarmac, above a car's roof.
  Transform* sign = w.root->transform().Find("Sign");
  ASSERT_NE(sign, nullptr);
  ASSERT_GE(sign->childCount(), 2);
  for (Transform* part : sign->children()) {
    const Bounds b = part->gameObject().GetComponent<MeshFilter>()->sharedMesh->bounds();
    // The nearest point of the part has to lie past the edge, while for the height only its top
    // counts, so a post standing on the ground passes too.
    EXPECT_GT(b.min().z, half) << "behind the wall";
    EXPECT_GT(b.max().y, 5.0f);
  }
}

TEST_F(TrackWorldsTest, SwitchedOnTheCityLaysItsDressedRoadAndTintsTheFog) {
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  // Points into worlds.traffic, so worlds has to stay alive and unchanged while it is used. It
  // stays null if no root bears the name, which the assert catches.
  const scene::TrackWorld* city = nullptr;
  for (const auto& w : worlds.traffic)
    if (w.root->name() == "CityWorld") city = &w;
  ASSERT_NE(city, nullptr);
  // A second load of the same file supplies the expected fog colours, so editing the data doesn't
  // break the test.
  const scene::TrafficTrackData data = scene::LoadTrafficTrackData(TREVOLANT_DATA_DIR, "city");
  EXPECT_EQ(Count<NightObject>(*city), 0u) << "modules are laid when the world wakes";
  PlaceCar(*city);
  city->root->SetActive(true);
  Step(2);
  ASSERT_EQ(city->roads->transition.size(), 5u);
  // Every module is a dressed copy: ground, lamps on both kerbs, lit windows.
  for (const Transitions& t : city->roads->transition) {
    ASSERT_TRUE(t.RoadModule);
    EXPECT_NE(t.RoadModule->transform().Find("Ground"), nullptr);
    EXPECT_GE(t.RoadModule->GetComponentsInChildren<NightObject>(true).size(), 8u);
    EXPECT_NE(t.RoadModule->GetComponentInChildren<LightController>(true), nullptr);
    // Textured tarmac near, its plain colour far; lines and sidewalks over it.
    const Transform* near = t.RoadModule->transform().Find("LOD0");
    const Transform* far = t.RoadModule->transform().Find("LOD2");
    ASSERT_TRUE(near && far);
    EXPECT_TRUE(near->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture("_Texture01"));
    EXPECT_FALSE(far->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture("_Texture01"));
    EXPECT_NE(t.RoadModule->transform().Find("Surface"), nullptr);
  }
  ASSERT_TRUE(GameTime::obj);
  EXPECT_EQ(GameTime::obj->fogColorDay, data.look.fogDay);
  EXPECT_EQ(GameTime::obj->fogColorNight, data.look.fogNight);
  // The other worlds stayed off.
  for (const auto& w : worlds.traffic)
    if (&w != city) {
      EXPECT_FALSE(w.root->activeInHierarchy());
    }
}


TEST_F(TrackWorldsTest, TheCountrysideDrawsItsPropsMergedAndHidesFarDetail) {
  scene::TrackWorlds worlds = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  const scene::TrackWorld* country = nullptr;
  for (const auto& w : worlds.traffic)
    if (w.root->name() == "CountrysideWorld") country = &w;
  ASSERT_NE(country, nullptr);
  PlaceCar(*country);
  country->root->SetActive(true);
  Step(3);
  const Vector3 car = country->carsParent->transform().position();
  // Modules checked on either side of the detail distance. Both counts must end above 0, or the
  // comparison would have been tried in one state only.
  int near = 0, far = 0;
  for (const Transitions& t : country->roads->transition) {
    SceneObject& module = *t.RoadModule;
    SCOPED_TRACE(module.name());
    // Dozens of trees, posts and hedges, yet a handful of draws.
    size_t vertices = 0;
    for (MeshFilter* f : module.GetComponentsInChildren<MeshFilter>(true))
      if (f->gameObject().name() == "Scenery" || f->gameObject().name() == "Trees")
        vertices += f->sharedMesh->vertices.size();
    EXPECT_GT(vertices, 500u);
    // Inactive renderers are counted too, so the limit covers the near and far versions together
    // and not just what is drawn at the moment.
    EXPECT_LT(module.GetComponentsInChildren<MeshRenderer>(true).size(), 30u);
    // Fences and posts only near the car.
    const Transform* detail = module.transform().Find("Detail");
    // A module without fences or posts has nothing to hide. It skips the tree check as well and
    // counts as neither near nor far.
    if (!detail || detail->childCount() == 0) continue;
    const float d = Vector3::Distance(module.transform().position(), car);
    // Checks both ways at once: on below the distance, off from the distance itself onwards.
    EXPECT_EQ(detail->gameObject().activeSelf(), d < scene::kDetailDistance) << d;
    (d < scene::kDetailDistance ? near : far)++;
    // Trees in full near the car, one crown or cone each further out.
    if (const Transform* trees = module.transform().Find("TreesNear")) {
      // Exactly one of the two tree sets is on at a time; a module that has TreesNear is expected
      // to have TreesFar too.
      EXPECT_EQ(trees->gameObject().activeSelf(), !module.transform().Find("TreesFar")->gameObject().activeSelf());
    }
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0) << "the ring reaches past the detail distance";
}

}  // namespace
}  // namespace tv
