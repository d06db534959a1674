// A traffic track: the traffic world (road ring, lanes, spawner) with this track's
// module variants dressed in its scenery, its rain and its fog.
#include <memory>

#include "environment/WeatherParticleToCar.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "roads/CreateRoads.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/roads/RoadSurface.h"
#include "scene/environment/WeatherSounds.h"
#include "environment/TrackAtmosphere.h"
#include "scene/tracks/TrackProps.h"
#include "scene/tracks/TrackWorlds.h"
#include "scene/traffic/TrafficWorld.h"

namespace tv::scene {

TrackWorld BuildTrafficTrack(Scene& scene, const TrafficTrackData& data) {
  TrafficWorld base = BuildTrafficWorld(scene, data.world, false);
  TrackWorld w;
  w.name = Localization::Of(scene.engine()).Get(data.look.term);
  w.root = base.root;
  w.carsParent = base.carsParent;
  w.trafficGO = base.trafficParent;
  w.roads = base.roads;
  w.traffic = base.traffic;
  w.barrierLeft = base.barrierLeft;
  w.barrierRight = base.barrierRight;
  w.previewSky = data.look.sky;
  w.previewGround = data.look.ground;

  // Each of the road's module variants, dressed: the road part is the traffic world's.
  auto materials = MakePropMaterials(data.look);
  std::vector<TemplatePtr> dressed;
  const RoadData road = data.world.roads;
  auto surface = MakeRoadSurface(data.surface, road, data.world.track.lanes);
  for (size_t i = 0; i < base.roads->RoadExample.size(); ++i) {
    const TemplatePtr plain = base.roads->RoadExample[i];
    const ModuleLookData look = i < data.modules.size() ? data.modules[i] : ModuleLookData{};
    auto t = std::make_shared<ObjectTemplate>(*plain);
    t->build = [plain, look, road, materials, surface](SceneObject& root) {
      if (plain->build) plain->build(root);
      DressRoadSurface(root, *surface, road);
      AddModuleScenery(root, look, road, *materials);
    };
    dressed.push_back(std::move(t));
    w.moduleNames.push_back(plain->name);
    std::string props;
    for (PropKind k : look.props) props += std::string(props.empty() ? "" : "+") + PropKindName(k);
    w.propSets.push_back(props);
  }
  base.roads->RoadExample = std::move(dressed);

  // Where no rain falls, a bad-weather roll keeps the dry bed rather than play rain nobody sees.
  const WeatherSounds sounds = BuildWeatherSounds(scene, &base.root->transform(), 0.5f, data.look.rain);
  base.roads->badWeatherAudioSource = sounds.rain;
  base.roads->goodWeatherAudioSource = sounds.dry;
  if (data.look.rain) {
    WeatherParticleToCar& rain =
        BuildRain(scene, kRainShowersPerSecond, &base.root->transform(),
                  {surface->tarmac, surface->tarmacFar, surface->paint, surface->yellow, surface->shoulder, surface->paving});
    SceneObject& o = rain.gameObject();
    o.SetActive(false);  // the ring's weather roll switches it on
    base.roads->badWeatherParticle = o;
    w.rain = o;
  }
  auto& air = base.root->AddComponent<TrackAtmosphere>();
  air.fogDay = data.look.fogDay;
  air.fogNight = data.look.fogNight;
  return w;
}

}  // namespace tv::scene
