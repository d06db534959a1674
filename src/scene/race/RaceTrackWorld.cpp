#include "scene/race/RaceTrackWorld.h"

#include "environment/WeatherParticleToCar.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "platform/splines/CustomPathGenerator.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/splines/RoadRibbon.h"
#include "platform/splines/SplineComputer.h"
#include "platform/splines/SplineMesh.h"
#include "roads/racetrack/SetPointsCustomPath.h"
#include "roads/racetrack/TrackCreator.h"
#include "roads/racetrack/TrackIfStart.h"
#include "run/DevMode.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/environment/WeatherSounds.h"
#include "scene/race/RaceTrackMode.h"
#include "scene/roads/SurfaceTextures.h"
#include "scene/tracks/TrackProps.h"

namespace tv::scene {

namespace {

SegmentSequence Look(const std::string& name) {
  SegmentSequence s;
  s.name = name;
  // The ribbon's asphalt runs u 0..1 across its width and one v per 10 m along it.
  const RoadProfile profile;
  AsphaltLook asphalt;
  asphalt.base = {0.25f, 0.25f, 0.27f};
  asphalt.cracks = 1;
  asphalt.patches = 1;
  s.asphalt = FlatMaterial(name + "Asphalt", {1, 1, 1});
  s.asphalt->SetTexture("_Texture01", AsphaltTexture(asphalt, profile.halfWidth * 2, profile.uvMetres,
                                                     {-profile.halfWidth * 0.5f, profile.halfWidth * 0.5f}));
  s.markings = FlatMaterial(name + "Lines", {0.92f, 0.92f, 0.88f});
  s.kerbRed = FlatMaterial(name + "KerbRed", {0.78f, 0.1f, 0.08f});
  s.kerbWhite = FlatMaterial(name + "KerbWhite", {0.92f, 0.92f, 0.92f});
  s.walls = FlatMaterial(name + "Walls", {0.75f, 0.76f, 0.8f});
  return s;
}

// The start line: a band across the road with a trigger box over it, turned along
// the road at the segment's start. Every segment has one; only the first one's is live.
void AddStartLine(SceneObject& segment, const LevelGenerator& generator, int index, const MaterialPtr& hidden,
                  const MaterialPtr& chequered) {
  const SplineSample at = generator.Evaluate(static_cast<double>(index) / generator.finiteSegmentsCount);
  const float width = generator.profile.wallOffset() * 2;
  SceneObject& line = segment.scene().CreateObject("StartLine", &segment.transform());
  line.transform().position(at.position + at.up * 0.03f + at.forward * 1.5f);
  line.transform().rotation(at.rotation());
  auto& start = line.AddComponent<TrackIfStart>();
  start.startMaterial = chequered;
  // Only the first segment's line is ever seen; the others stay without a renderer.
  if (index == 0) {
    line.AddComponent<MeshFilter>().sharedMesh = Meshes::Box({generator.profile.halfWidth * 2, 0.02f, 2.0f});
    auto& renderer = line.AddComponent<MeshRenderer>();
    renderer.sharedMaterial(hidden);
    renderer.castShadows = false;  // paint on the road
    start.renderer = renderer;
  }
  auto& box = line.AddComponent<BoxCollider>(Vector3{width, 6, 3}, Vector3{0, 3, 0});
  box.isTrigger(true);
}

}  // namespace

void RegisterRaceTrackWorld(Engine& engine, const RaceWorldLinks& labels) {
  Resources::Of(engine).Register(kRaceTrackResource, [labels](Scene& s, Transform* parent) -> SceneObject& {
    SceneObject& root = s.CreateObject("GeneratedTrack", parent);
    SceneObject& road = s.CreateObject("LevelGenerator", &root.transform());
    auto& generator = road.AddComponent<LevelGenerator>();
    generator.sequences = {Look("Dry"), Look("Rain")};
    auto& path = road.AddComponent<CustomPathGenerator>();
    generator.customPath = path;
    auto chequered = FlatMaterial("StartLine", {0.95f, 0.95f, 0.95f});
    generator.onSegmentBuilt = [g = Ref<LevelGenerator>(generator), chequered](SceneObject& segment, int index) {
      if (!g) return;
      // Lines that are not the start look like the road they lie on.
      MaterialPtr hidden;
      for (const SegmentSequence& q : g->sequences)
        if (q.enabled) {
          hidden = q.asphalt;
          break;
        }
      AddStartLine(segment, *g, index, hidden, chequered);
    };

    // A field under and around the track, with a floor that catches a car that leaves it.
    SceneObject& field = s.CreateObject("Field", &root.transform());
    field.transform().position({2000, -7, 2000});
    field.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(9000, 9000, 8, 8);
    field.AddComponent<MeshRenderer>().sharedMaterial(FlatMaterial("Field", {0.28f, 0.42f, 0.2f}));
  field.GetComponent<MeshRenderer>()->castShadows = false;  // flat: it only receives
    field.AddComponent<BoxCollider>(Vector3{9000, 2, 9000}, Vector3{0, -1, 0});

    // The rain's own segments, wetted by the rain's look while it falls.
    const SegmentSequence& wet = generator.sequences[1];
    WeatherParticleToCar& rain = BuildRain(s, kRainShowersPerSecond, &root.transform(),
                                           {wet.asphalt, wet.markings, wet.kerbRed, wet.kerbWhite});
    rain.gameObject().SetActive(false);

    // Developers get the plain square beside the track, its handles moved by R.
    if (DevMode::On()) {
      SceneObject& preview = s.CreateObject("TrackCreator", &root.transform(), false);
      preview.transform().position({-1500, 0, 0});
      preview.AddComponent<SplineComputer>();
      preview.AddComponent<MeshFilter>();
      preview.AddComponent<MeshRenderer>().sharedMaterial(FlatMaterial("CreatorRoad", {0.3f, 0.3f, 0.33f}));
      auto& creator = preview.AddComponent<TrackCreator>();
      creator.splineComputer = *preview.GetComponent<SplineComputer>();
      creator.splineMesh = preview.AddComponent<SplineMesh>();
      creator.scaleMultiplayer = 3;
      auto handle = FlatMaterial("CreatorHandle", {1, 0.8f, 0.1f});
      creator.pointGO = [handle](Scene& sc, Transform* parent) -> SceneObject& {
        SceneObject& h = sc.CreateObject("Point", parent);
        h.AddComponent<MeshFilter>().sharedMesh = Meshes::Box({3, 3, 3});
        h.AddComponent<MeshRenderer>().sharedMaterial(handle);
        return h;
      };
      preview.SetActive(true);
    }

    auto& points = root.AddComponent<SetPointsCustomPath>();
    points.customPathGenerator = path;
    points.levelGenerator = generator;
    points.rainParticle = rain.gameObject();
    // Quieter than the engine: the weather is a bed under the drive.
    const WeatherSounds sounds = BuildWeatherSounds(s, &root.transform(), 0.35f);
    points.rainAudioSource = sounds.rain;
    points.dryAudioSource = sounds.dry;
    points.TrackMiniMap = labels.miniMap;
    points.menuLoadingTimeTaskLableGold = labels.gold;
    points.menuLoadingTimeTaskLableSilver = labels.silver;
    points.menuLoadingTimeTaskLableBronze = labels.bronze;
    points.menuLoadingTaskPrizeLableGold = labels.goldPrize;
    points.menuLoadingTaskPrizeLableSilver = labels.silverPrize;
    points.menuLoadingTaskPrizeLableBronze = labels.bronzePrize;
    points.menuLoadingTrackTime = labels.time;
    points.menuLoadingTrackLength = labels.length;
    points.menuLoadingTrackWeather = labels.weather;
    return root;
  });
}

}  // namespace tv::scene
