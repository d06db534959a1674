/*
 * Lays copies of random road modules along z, each with a forward and a backward trigger, and
 * tells the triggers which module to move and which triggers to switch. Start does this once:
 * BuildRing fills the transition list, WireTriggers links its entries by wrapped index, and the
 * templates are released afterwards. From then on Update only sets the weather volume from the
 * player's speed.
 */
#include "roads/CreateRoads.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "roads/RoadRing.h"
#include "run/RunLinks.h"
#include "roads/road_new.h"

namespace tv {

void CreateRoads::Start() {
  // Rolled before the template check, so the run has its weather even when no road can be built.
  RollWeather();
  if (RoadExample.empty() || !RoadForwardTransitionExample || !RoadBackwardTransitionExample) {
    Log::Error("road ring: no module variant or transition template, nothing built", name());
    return;
  }
  if (NumberOfRoads < 1) Log::Warning("road ring: NumberOfRoads below 1, using 1", name());
  RoadRing::Size size = RoadRing::Odd(NumberOfRoads);
  NumberOfRoads = size.count;
  MiddleRoad = size.middle;
  BuildRing();
  WireTriggers();
  // The modules are copies now; the templates are no longer needed.
  RoadExample.clear();
  RoadForwardTransitionExample.reset();
  RoadBackwardTransitionExample.reset();

  // BuildRing leaves the triggers off; just the middle pair is switched on, and the triggers hand
  // the active state along from there.
  const Transitions& mid = transition[static_cast<size_t>(MiddleRoad)];
  mid.RoadForwardTransition->SetActive(true);
  mid.RoadBackwardTransition->SetActive(true);
  const float midZ = mid.RoadModule->transform().position().z;
  for (SceneObject* parent : {CarsParent.get(), TrafficParent.get()}) {
    if (!parent) continue;
    Vector3 p = parent->transform().position();
    parent->transform().position({p.x, p.y, midZ});
  }
}

void CreateRoads::RollWeather() {
  // The integer upper bound is exclusive, as in the variant pick in BuildRing, so the roll is 0, 1
  // or 2.
  badWeather = RoadRing::BadWeather(random().Range(0, 3));
  if (badWeather) {
    if (badWeatherParticle) badWeatherParticle->SetActive(true);
    if (badWeatherAudioSource) badWeatherAudioSource->Play();
  } else if (goodWeatherAudioSource) {
    goodWeatherAudioSource->Play();
  }
}

void CreateRoads::BuildRing() {
  const int n = NumberOfRoads;
  transition.clear();
  transition.reserve(static_cast<size_t>(n));
  Transform* self = &transform();
  for (int i = 0; i < n; ++i) {
    const auto variant = static_cast<size_t>(random().Range(0, static_cast<int>(RoadExample.size())));
    const float z = RoadLenght * static_cast<float>(i);
    const std::string number = std::to_string(i + 1);
    SceneObject& module = InstantiateInactive(*RoadExample[variant], scene(), {0, 0, z}, Quaternion::identity());
    // With a length of 100, module 1 sits at z 100, its forward trigger at 170 and its backward
    // one at 30, each 20 beyond half a length.
    SceneObject& forward = InstantiateInactive(*RoadForwardTransitionExample, scene(),
                                               {0, 0, z + RoadLenght * 0.5f + 20}, Quaternion::identity());
    SceneObject& backward = InstantiateInactive(*RoadBackwardTransitionExample, scene(),
                                                {0, 0, z - RoadLenght * 0.5f - 20}, Quaternion::identity());
    module.name(number);
    forward.name(RoadForwardTransitionExample->name + number);
    backward.name(RoadBackwardTransitionExample->name + number);
    module.transform().SetParent(self, true);
    // As children of the module, the triggers travel with it when it is moved.
    forward.transform().SetParent(&module.transform(), true);
    backward.transform().SetParent(&module.transform(), true);
    module.SetActive(true);
    forward.SetActive(false);
    backward.SetActive(false);
    transition.push_back({module, forward, backward});
  }
}

void CreateRoads::WireTriggers() {
  const int n = NumberOfRoads;
  const int m = MiddleRoad;
  auto at = [&](int i) -> const Transitions& { return transition[static_cast<size_t>(RoadRing::Wrap(i, n))]; };
  for (int j = 0; j < n; ++j) {
    if (auto* t = at(j).RoadForwardTransition->GetComponent<road_new>()) {
      // With 5 modules of length 100 and middle 2, the forward trigger of module 2 gets module 0
      // and +500: from z 0 to 500, one length past module 4.
      t->ModuleChangeZ = at(j - m).RoadModule;
      t->zPositionAdd = RoadLenght * static_cast<float>(n);
      t->activate = {at(j + 1).RoadForwardTransition, at(j + 1).RoadBackwardTransition};
      t->deactivate = {at(j).RoadBackwardTransition};
    } else {
      Log::Error("road ring: forward transition template has no road_new", name());
    }
    if (auto* t = at(j).RoadBackwardTransition->GetComponent<road_new>()) {
      // The mirror case: the backward trigger of module 2 gets module 4 and -500, from z 400 to
      // -100, one length before module 0.
      t->ModuleChangeZ = at(j + m).RoadModule;
      t->zPositionAdd = -RoadLenght * static_cast<float>(n);
      t->activate = {at(j - 1).RoadForwardTransition, at(j - 1).RoadBackwardTransition};
      t->deactivate = {at(j).RoadForwardTransition};
    } else {
      Log::Error("road ring: backward transition template has no road_new", name());
    }
  }
}

void CreateRoads::Update() {
  const float volume = RoadRing::WeatherVolume(RunLinks::PlayerSpeed());
  if (badWeatherAudioSource) badWeatherAudioSource->volume = volume;
  if (goodWeatherAudioSource) goodWeatherAudioSource->volume = volume;
}

}  // namespace tv
