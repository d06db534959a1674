// The game's track worlds: the traffic tracks (each an endless road of its own look
// with lanes and traffic, on the traffic world builder) and the drift lot, every one
// built switched off; the run start switches the chosen one on. The game clock and
// sky are one for the scene (built here once); each world brings its fog colours,
// lamps, lit windows and rain.
//
//   TrackWorlds worlds = BuildTrackWorlds(scene, dataDir, mainCamera);
//   startGame.timeManager = &worlds.environment.clock->gameObject();
//   startGame.driftTrack = DriftWorldRoots(worlds);
//   FillTrackList(trafficList, worlds.traffic);  // the menu's track panel does this
#pragma once

#include <string>
#include <vector>

#include "scene/environment/BuildEnvironment.h"
#include "scene/tracks/TrackData.h"
#include "scene/tracks/TrackWorld.h"

namespace tv {
class Scene;
class Camera;
class tracks;
}  // namespace tv

namespace tv::scene {

TrackWorld BuildTrafficTrack(Scene& scene, const TrafficTrackData& data);
// A traffic track of leapfrogging road pieces (data.leapfrog.pieces > 0); no road ring.
TrackWorld BuildLeapfrogTrack(Scene& scene, const TrafficTrackData& data);
TrackWorld BuildDriftLot(Scene& scene, const DriftLotData& data);

struct TrackWorlds {
  EnvironmentObjects environment;  // the one clock, sun and sky
  std::vector<TrackWorld> traffic;  // entries of the "track" list, in order
  std::vector<TrackWorld> drift;    // entries of the "driftTrack" list, in order
};

TrackWorlds BuildTrackWorlds(Scene& scene, const std::string& dataDir, Camera* mainCamera = nullptr);

// Makes `list`'s entries the given worlds (name, trackGO, trafficGO), in order.
void FillTrackList(tracks& list, const std::vector<TrackWorld>& worlds);
// The drift worlds' roots, for the run start's drift-track list.
std::vector<Ref<SceneObject>> DriftWorldRoots(const TrackWorlds& worlds);

}  // namespace tv::scene
