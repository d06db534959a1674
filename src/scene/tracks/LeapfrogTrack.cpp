// A traffic track whose road is a few pieces that leapfrog ahead of the car: crossing
// the trigger at a piece's far end moves the piece behind it to the front, where it
// shows a new variant (a bridge, a forest, the shore) and a new set inside that. The
// piece at the back shows its stop line: a closed road that ends the tarmac.
//
//   root (the entry's trackGO; recentres like every traffic world, steps its stretch)
//     StartPoint, Sign          fixed in the world's frame
//     Stretch                   stepped back as the car gets `stepEvery` from StartPoint
//       Road/Piece1..n, CarsParent, TrafficParent

#include "environment/TrackAtmosphere.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "platform/text/Localization.h"
#include "roads/LeapfrogRoad.h"
#include "roads/ObjectsToZero.h"
#include "roads/RoadPositionChange.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/roads/RoadSurface.h"
#include "scene/roads/SurfaceTextures.h"
#include "scene/tracks/TrackProps.h"
#include "scene/tracks/TrackWorlds.h"
#include "scene/traffic/TrafficTemplates.h"
#include "scene/traffic/TrafficWorld.h"

namespace tv::scene {

namespace {

constexpr float kWaterDepth = 7;    // m below the deck
constexpr float kPierSpacing = 40;  // m
constexpr float kTrussSpacing = 20; // m between the frames over a truss bridge
constexpr float kLampHeight = 7;    // m

struct BridgeMaterials {
  MaterialPtr water, pier, steel, stripeRed, stripeWhite, signBoard;
};

constexpr float kShoreOffset = 62;  // m beyond the barrier: past the furthest bale of a meadow
constexpr float kLakeWidth = 300;   // m out from the shore

// A flat sheet of water `width` m across x and `length` along z, the ripples in metres.
MeshPtr WaterSheet(float width, float length) {
  MeshPtr m = Meshes::Plane(width, length, 6, 2);
  for (Vector2& uv : m->uv) uv = {uv.x * width / kWaterTile, uv.y * length / kWaterTile};
  return m;
}

BridgeMaterials MakeBridgeMaterials() {
  return {WaterMaterial(),                               FlatMaterial("Pier", {0.55f, 0.54f, 0.5f}),
          FlatMaterial("Steel", {0.32f, 0.38f, 0.42f}),  FlatMaterial("StripeRed", {0.8f, 0.1f, 0.08f}),
          FlatMaterial("StripeWhite", {0.92f, 0.92f, 0.92f}), FlatMaterial("SignBoard", {0.1f, 0.42f, 0.22f})};
}

SceneObject& Node(SceneObject& parent, const std::string& name, Vector3 local = Vector3::zero()) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform());
  o.transform().localPosition(local);
  return o;
}

// Water on both sides and below, piers under the deck: what every bridge shares.
void BridgeBase(SceneObject& variant, const RoadData& road, const BridgeMaterials& b) {
  const float L = road.moduleLength;
  SceneObject& water = Node(variant, "Water", {0, -kWaterDepth, 0});
  water.AddComponent<MeshFilter>().sharedMesh = WaterSheet(600, L);
  water.AddComponent<MeshRenderer>().sharedMaterial(b.water);
  water.GetComponent<MeshRenderer>()->castShadows = false;  // flat: it only receives
  for (float z = -L * 0.5f + kPierSpacing * 0.5f; z < L * 0.5f; z += kPierSpacing)
    PropBox(variant, "Pier", {0, -kWaterDepth * 0.5f - 0.5f, z}, {road.roadWidth * 0.6f, kWaterDepth, 2.5f}, b.pier);
}

void BridgeSub(SceneObject& sub, const LeapfrogSubData& d, const RoadData& road, const PropMaterials& m,
               const BridgeMaterials& b) {
  const float L = road.moduleLength, x = road.barrierOffset + 0.4f;
  if (d.truss)
    for (float z = -L * 0.5f + kTrussSpacing * 0.5f; z < L * 0.5f; z += kTrussSpacing) {
      for (int side : {-1, 1}) PropBox(sub, "TrussPost", {side * x, 3, z}, {0.35f, 6, 0.35f}, b.steel);
      PropBox(sub, "TrussBeam", {0, 6.1f, z}, {2 * x + 0.35f, 0.4f, 0.4f}, b.steel);
    }
  if (d.look.lampSpacing > 0) {
    const Vector3 origin = sub.transform().position();
    for (float z = -L * 0.5f + d.look.lampSpacing * 0.5f; z < L * 0.5f; z += d.look.lampSpacing)
      BuildStreetLamp(sub.scene(), origin + Vector3{x, 0, z}, kLampHeight, m.lampGlow, &sub.transform());
  }
}

// The lake beside a shore road, on the right beyond the props, a little above the
// ground there so the two never fight for a pixel far off.
void Lake(SceneObject& variant, const RoadData& road, const BridgeMaterials& b) {
  SceneObject& lake = Node(variant, "Lake", {road.barrierOffset + kShoreOffset + kLakeWidth * 0.5f, 0.25f, 0});
  lake.AddComponent<MeshFilter>().sharedMesh = WaterSheet(kLakeWidth, road.moduleLength);
  auto& r = lake.AddComponent<MeshRenderer>();
  r.sharedMaterial(b.water);
  r.castShadows = false;
}

// The closed road at a piece's near end: a painted line and a red and white wall
// across the tarmac that a car cannot pass.
SceneObject& StopLine(SceneObject& piece, const RoadData& road, const PropMaterials& m, const BridgeMaterials& b) {
  const float z = -road.moduleLength * 0.5f;
  const float width = 2 * road.barrierOffset;
  SceneObject& stop = Node(piece, "StopLine", {0, 0, z});
  PropBox(stop, "Line", {0, 0.01f, 4}, {road.roadWidth, 0.01f, 0.5f}, m.marking);
  SceneObject& wall = Node(stop, "RoadEnd", {0, 0.6f, 0.5f});
  wall.AddComponent<BoxCollider>(Vector3{width, 1.2f, 1});
  const int blocks = static_cast<int>(width / 1.5f);
  for (int i = 0; i < blocks; ++i)
    PropBox(wall, "Block", {-width * 0.5f + 0.75f + 1.5f * static_cast<float>(i), 0, 0}, {1.45f, 1.2f, 0.9f},
            i % 2 ? b.stripeWhite : b.stripeRed);
  return stop;
}

// An overhead sign across the road, in the world's fixed frame.
void SignGantry(SceneObject& root, float z, const RoadData& road, const BridgeMaterials& b) {
  SceneObject& sign = Node(root, "Sign", {0, 0, z});
  const float x = road.barrierOffset + 0.8f;
  for (int side : {-1, 1}) PropBox(sign, "Post", {side * x, 3.5f, 0}, {0.4f, 7, 0.4f}, b.steel);
  PropBox(sign, "Beam", {0, 6.8f, 0}, {2 * x + 0.4f, 0.5f, 0.5f}, b.steel);
  PropBox(sign, "Board", {2.2f, 5.6f, -0.3f}, {4.5f, 2, 0.15f}, b.signBoard);
  PropBox(sign, "Arrow", {2.2f, 5.6f, -0.4f}, {0.3f, 1.3f, 0.05f}, b.stripeWhite);
}

}  // namespace

TrackWorld BuildLeapfrogTrack(Scene& scene, const TrafficTrackData& data) {
  const LeapfrogData& lf = data.leapfrog;
  TrackWorld w;
  w.name = Localization::Of(scene.engine()).Get(data.look.term);
  w.previewSky = data.look.sky;
  w.previewGround = data.look.ground;
  SceneObject& root = scene.CreateObject(data.world.track.name, nullptr, false);
  w.root = root;
  root.AddComponent<ObjectsToZero>();
  auto& air = root.AddComponent<TrackAtmosphere>();
  air.fogDay = data.look.fogDay;
  air.fogNight = data.look.fogNight;

  RoadData road = data.world.roads;
  road.moduleLength = lf.pieceLength;
  if (road.modules.size() > 1) road.modules.resize(1);
  const RoadTemplates templates = MakeRoadTemplates(road);
  w.barrierLeft = templates.barrierLeft;
  w.barrierRight = templates.barrierRight;
  const auto materials = MakePropMaterials(data.look);
  const BridgeMaterials bridge = MakeBridgeMaterials();
  const auto surface = MakeRoadSurface(data.surface, road, data.world.track.lanes);

  SceneObject& start = Node(root, "StartPoint");
  SceneObject& stretch = Node(root, "Stretch");
  SceneObject& ring = Node(stretch, "Road");
  // The car starts in the first forward lane, not on the centre line of a two-lane road.
  float startX = 0;
  for (const LaneData& l : data.world.track.lanes)
    if (!l.backward) {
      startX = l.x;
      break;
    }
  SceneObject& cars = Node(stretch, "CarsParent", {startX, 0, 0});
  SceneObject& traffic = Node(stretch, "TrafficParent");
  w.carsParent = cars;
  w.trafficGO = traffic;

  // One piece behind the car's, the rest ahead of it.
  const int n = lf.pieces;
  const float L = lf.pieceLength;
  std::vector<SceneObject*> pieces, stopLines, triggers;
  for (int i = 0; i < n; ++i) {
    SceneObject& piece = InstantiateInactive(*templates.modules.front(), scene, {0, 0, L * static_cast<float>(i - 1)},
                                             Quaternion::identity(), &ring.transform());
    piece.name("Piece" + std::to_string(i + 1));
    DressRoadSurface(piece, *surface, road);  // asphalt and lines, on land and bridge alike
    auto& chooser = piece.AddComponent<RoadPrefabLogic>();
    for (const LeapfrogVariantData& v : lf.variants) {
      SceneObject& variant = Node(piece, v.name);
      if (v.bridge) BridgeBase(variant, road, bridge);
      if (v.shore) Lake(variant, road, bridge);
      auto& inner = variant.AddComponent<ModuleLogic>();
      for (const LeapfrogSubData& s : v.subs) {
        SceneObject& sub = Node(variant, s.name);
        if (v.bridge)
          BridgeSub(sub, s, road, *materials, bridge);
        else
          AddModuleScenery(sub, s.look, road, *materials);
        inner.objects.push_back(sub);
      }
      ShowOneOf(inner.objects, 0);
      chooser.objects.push_back(variant);
    }
    ShowOneOf(chooser.objects, 0);
    chooser.enable = true;  // every run starts with pieces of its own
    stopLines.push_back(&StopLine(piece, road, *materials, bridge));
    SceneObject& trigger = Node(piece, "PieceTrigger", {0, 0, L * 0.5f - 1});
    trigger.AddComponent<BoxCollider>(Vector3{road.roadWidth + 4, 10, 2}, Vector3{0, 5, 0}).isTrigger(true);
    trigger.AddComponent<RoadTriggerLogic>();
    pieces.push_back(&piece);
    triggers.push_back(&trigger);
    w.moduleNames.push_back(piece.name());
  }
  // Crossing piece i's far end sends the piece behind it (i - 1) after the frontmost
  // one (i - 2, all modulo n), which takes over the closed end's place at the back.
  auto at = [n](int i) { return static_cast<size_t>(((i % n) + n) % n); };
  for (int i = 0; i < n; ++i) {
    auto& logic = *triggers[at(i)]->GetComponent<RoadTriggerLogic>();
    logic.CarTag = std::string(Tags::Player);
    logic.moveDistance = L;
    logic.currentRoadStopLine = *stopLines[at(i)];
    logic.nextRoad = *pieces[at(i - 1)];
    logic.nextRoadStopLine = *stopLines[at(i - 1)];
    logic.prevRoad = *pieces[at(i - 2)];
    logic.nextRoadTrigger = *triggers[at(i + 1)];
    stopLines[at(i)]->SetActive(i == 0);
    triggers[at(i)]->SetActive(i == 1);
  }
  for (SceneObject* p : pieces) p->SetActive(true);

  // The sign stands in the world's frame between the start point and the step: the
  // road steps back under it, so the car passes it every `stepEvery` metres.
  SignGantry(root, lf.stepEvery * 0.5f, road, bridge);
  auto& mover = root.AddComponent<RoadPositionChange>();
  mover.startPoint = start;
  mover.targetObject = stretch;
  mover.distanceToChange = lf.stepEvery;

  w.traffic = AddTrafficSpawner(traffic, data.world);

  for (const LeapfrogVariantData& v : lf.variants)
    for (const LeapfrogSubData& s : v.subs) w.propSets.push_back(v.name + "/" + s.name);
  return w;
}

}  // namespace tv::scene
