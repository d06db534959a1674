/*
 * Assembles the traffic world as one tree: a root with separate branches for the road ring, the
 * cars and the traffic. The road component needs the car and traffic parents as well as the road
 * templates, so all of these exist before it is wired. The returned struct refers to the same
 * objects, for callers that attach the player's car or start the run.
 */
#include "scene/traffic/TrafficWorld.h"

#include "scene/traffic/TrafficTemplates.h"

namespace tv::scene {

CreateTraffic& AddTrafficSpawner(SceneObject& parent, const TrafficWorldData& data) {
  auto& spawner = parent.AddComponent<CreateTraffic>();
  spawner.distance = data.track.distance;
  // One slot template is shared by all lanes.
  const TemplatePtr slot = MakeTrafficSlot(MakeCarVariants(data.cars));
  for (const LaneData& l : data.track.lanes)
    spawner.lanes.push_back({l.x, l.backward, slot, l.speed, l.left, l.right});
  return spawner;
}

TrafficWorld BuildTrafficWorld(Scene& scene, const TrafficWorldData& data, bool active) {
  TrafficWorld w;
  // Starts inactive so that no component wakes before its fields are filled in below.
  SceneObject& root = scene.CreateObject(data.track.name, nullptr, false);
  w.root = root;
  w.recentre = root.AddComponent<ObjectsToZero>();

  RoadTemplates road = MakeRoadTemplates(data.roads);
  w.barrierLeft = road.barrierLeft;
  w.barrierRight = road.barrierRight;
  SceneObject& ring = scene.CreateObject("Road", &root.transform());
  SceneObject& cars = scene.CreateObject("CarsParent", &root.transform());
  SceneObject& traffic = scene.CreateObject("TrafficParent", &root.transform());
  w.carsParent = cars;
  w.trafficParent = traffic;

  auto& roads = ring.AddComponent<CreateRoads>();
  roads.NumberOfRoads = data.track.numberOfRoads;
  roads.RoadLenght = data.roads.moduleLength;
  roads.CarsParent = cars;
  roads.TrafficParent = traffic;
  roads.RoadExample = road.modules;
  roads.RoadForwardTransitionExample = road.forwardTrigger;
  roads.RoadBackwardTransitionExample = road.backwardTrigger;
  w.roads = roads;

  w.traffic = AddTrafficSpawner(traffic, data);

  if (active) root.SetActive(true);
  return w;
}

}  // namespace tv::scene
