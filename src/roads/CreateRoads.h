// The road ring of an endless-road world: an odd number of modules laid along +z,
// leapfrogged by their transition triggers as the car drives on or reverses, and
// the weather of the run, rolled once when the ring is built.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "roads/ObjectTemplate.h"

namespace tv {

// One module of the ring and its two triggers.
struct Transitions {
  Ref<SceneObject> RoadModule;
  Ref<SceneObject> RoadForwardTransition;
  Ref<SceneObject> RoadBackwardTransition;
};

class CreateRoads : public Component {
 public:
  int NumberOfRoads = 5;     // modules in the ring, >= 1; made odd at start
  float RoadLenght = 100;    // world units, > 0: length of one module along z
  Ref<SceneObject> CarsParent;     // parent of the player's car, moved to the middle module
  Ref<SceneObject> TrafficParent;  // parent of the traffic, moved likewise
  std::vector<TemplatePtr> RoadExample;     // module variants, at least one; released at start
  TemplatePtr RoadForwardTransitionExample;   // carries a road_new; released at start
  TemplatePtr RoadBackwardTransitionExample;  // carries a road_new; released at start
  int MiddleRoad = 0;        // index of the middle module, where the car starts
  bool badWeather = false;   // this run has bad weather
  Ref<SceneObject> badWeatherParticle;
  Ref<AudioSource> badWeatherAudioSource;
  Ref<AudioSource> goodWeatherAudioSource;
  std::vector<Transitions> transition;  // the modules in order of z, NumberOfRoads long

  void Start() override;
  void Update() override;

 private:
  void RollWeather();
  void BuildRing();
  void WireTriggers();
};

}  // namespace tv
