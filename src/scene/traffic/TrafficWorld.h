// The traffic track world: a recentring root holding the endless road ring, the
// parent of the player's car and the traffic spawner with its lanes. The game's
// scene calls BuildTrafficWorld once; the run start switches the world on.
#pragma once

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "roads/CreateRoads.h"
#include "roads/ObjectsToZero.h"
#include "scene/traffic/TrafficData.h"
#include "traffic/CreateTraffic.h"

namespace tv::scene {

struct TrafficWorld {
  Ref<SceneObject> root;           // carries ObjectsToZero
  Ref<SceneObject> carsParent;     // put the player's car under this
  Ref<SceneObject> trafficParent;  // carries CreateTraffic (the track entry's trafficGO)
  Ref<CreateRoads> roads;
  Ref<CreateTraffic> traffic;
  Ref<ObjectsToZero> recentre;
  MaterialPtr barrierLeft, barrierRight;  // for the player car's DistanceToObject
};

// The track's traffic spawner on `parent`: its lanes, each with a slot of the car variants.
CreateTraffic& AddTrafficSpawner(SceneObject& parent, const TrafficWorldData& data);

// Built inactive unless `active`; the road and traffic set themselves up when it wakes.
TrafficWorld BuildTrafficWorld(Scene& scene, const TrafficWorldData& data, bool active = false);

}  // namespace tv::scene
