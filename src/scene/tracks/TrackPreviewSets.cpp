#include "scene/tracks/TrackPreviewSets.h"

#include <cstdint>
#include <sstream>

#include "platform/core/DataFileRead.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "roads/CreateRoads.h"
#include "roads/ModulesLods.h"
#include "roads/ObjectTemplate.h"
#include "scene/tracks/TrackWorlds.h"

namespace tv::scene {

namespace {

constexpr int kModulesShown = 5;  // enough road to reach the fog

// FNV-1a: stable from build to build, unlike std::hash.
std::string Fingerprint(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  std::ostringstream out;
  out << std::hex << h;
  return out.str();
}

// A still picture shows every piece at its nearest detail.
void NearestDetail(SceneObject& root) {
  for (ModulesLods* lods : root.GetComponentsInChildren<ModulesLods>(true))
    ShowLod(LodLevel::Lod0, lods->lod0.get(), lods->lod1.get(), lods->lod2.get());
}

}  // namespace

std::string TrackDataText(const std::string& dataDir, const std::string& file) {
  // Only a fingerprint of it is taken; the track's reader reports a file it cannot use.
  std::string problem;
  return ReadDataFile(dataDir + "/tracks/" + file + ".toml", problem).value_or("");
}

TrackPreviewShot TrafficTrackPreview(const TrackWorld& world, const std::string& dataText) {
  TrackPreviewShot shot;
  if (!world.roads || world.roads->RoadExample.empty()) return shot;
  const std::string name = world.root ? world.root->name() : "track";
  shot.key = name + "-" + Fingerprint(dataText);
  const std::vector<TemplatePtr> modules = world.roads->RoadExample;  // the dressed variants
  const float length = world.roads->RoadLenght;
  shot.build = [modules, length](SceneObject& set) {
    Scene& s = set.scene();
    for (int i = 0; i < kModulesShown; ++i) {
      const ObjectTemplate& t = *modules[static_cast<size_t>(i) % modules.size()];
      SceneObject& m = InstantiateInactive(t, s, Vector3::zero(), Quaternion::identity(), &set.transform());
      m.transform().localPosition({0, 0, length * static_cast<float>(i)});
      m.SetActive(true);  // its parent is still off: nothing wakes yet
    }
    NearestDetail(set);
  };
  // Behind and above a car in the right-hand lanes, looking down the road.
  shot.cameraPosition = {2, 7, -length * 0.5f + 4};
  shot.cameraEuler = {11, -4, 0};
  return shot;
}

TrackPreviewShot LeapfrogTrackPreview(const TrafficTrackData& data, const std::string& dataText) {
  TrackPreviewShot shot;
  shot.key = data.world.track.name + "-" + Fingerprint(dataText);
  shot.build = [data](SceneObject& set) {
    SceneObject& world = *BuildLeapfrogTrack(set.scene(), data).root;
    world.transform().SetParent(&set.transform(), false);
    world.transform().localPosition(Vector3::zero());
    world.SetActive(true);
  };
  float startX = 0;  // the first forward lane, where the car starts
  for (const LaneData& l : data.world.track.lanes)
    if (!l.backward) {
      startX = l.x;
      break;
    }
  shot.cameraPosition = {startX + 3, 11, -30};
  shot.cameraEuler = {12, -5, 0};
  return shot;
}

TrackPreviewShot DriftLotPreview(const DriftLotData& data, const std::string& dataText) {
  TrackPreviewShot shot;
  shot.key = data.name + "-" + Fingerprint(dataText);
  shot.build = [data](SceneObject& set) {
    SceneObject& lot = *BuildDriftLot(set.scene(), data).root;
    lot.transform().SetParent(&set.transform(), false);
    lot.transform().localPosition(Vector3::zero());
    lot.SetActive(true);
  };
  // From above one corner, over the slalom towards the two cone circles.
  const float half = data.size * 0.5f;
  shot.cameraPosition = {-half * 0.6f, 9, -half * 0.9f};
  shot.cameraEuler = {9, 30, 0};
  return shot;
}

}  // namespace tv::scene
