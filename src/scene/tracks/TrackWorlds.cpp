/*
 * Builds the shared environment, then one world per file in the track list data. Each pass loads
 * the data, builds the world and gives it a preview shot keyed by the file's raw text. The two
 * helpers at the end turn finished worlds into menu entries and root references, keeping their
 * order.
 */
#include "scene/tracks/TrackWorlds.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "roads/tracks.h"
#include "scene/tracks/TrackPreviewSets.h"

namespace tv::scene {

TrackWorlds BuildTrackWorlds(Scene& scene, const std::string& dataDir, Camera* mainCamera) {
  TrackWorlds out;
  // The clock first: the worlds' lit windows and fog find it as the single instance.
  // One sky dome for every world; the view cameras hand its camera on (SkyDomeView).
  EnvironmentSettings environment;
  environment.skyDome = true;
  out.environment = BuildEnvironment(scene, environment, mainCamera);
  const TrackListData list = LoadTrackListData(dataDir);
  for (const std::string& file : list.traffic) {
    const TrafficTrackData data = LoadTrafficTrackData(dataDir, file);
    out.traffic.push_back(data.leapfrog.pieces > 0 ? BuildLeapfrogTrack(scene, data) : BuildTrafficTrack(scene, data));
    const std::string text = TrackDataText(dataDir, file);
    // Set after the push because TrafficTrackPreview reads the built world, while the leapfrog
    // shot needs only the data. The test on pieces must match the one that chose the builder.
    out.traffic.back().preview =
        data.leapfrog.pieces > 0 ? LeapfrogTrackPreview(data, text) : TrafficTrackPreview(out.traffic.back(), text);
  }
  for (const std::string& file : list.drift) {
    const DriftLotData lot = LoadDriftLotData(dataDir, file);
    out.drift.push_back(BuildDriftLot(scene, lot));
    out.drift.back().preview = DriftLotPreview(lot, TrackDataText(dataDir, file));
  }
  return out;
}

void FillTrackList(tracks& list, const std::vector<TrackWorld>& worlds) {
  // Emptied first, so a repeated call replaces the entries instead of doubling them.
  list.track.clear();
  for (const TrackWorld& w : worlds) {
    Tracks entry;
    entry.name = w.name;
    entry.trackGO = w.root;
    entry.trafficGO = w.trafficGO;
    list.track.push_back(std::move(entry));
  }
}

std::vector<Ref<SceneObject>> DriftWorldRoots(const TrackWorlds& worlds) {
  std::vector<Ref<SceneObject>> out;
  for (const TrackWorld& w : worlds.drift) out.push_back(w.root);
  return out;
}

}  // namespace tv::scene
