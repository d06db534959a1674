// One built track world, as the menus' track lists and the run start need it.
#pragma once

#include <string>
#include <vector>

#include "flow/TrackPreviews.h"
#include "platform/base/math/Color.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {
class SceneObject;
class CreateRoads;
class CreateTraffic;
}  // namespace tv

namespace tv::scene {

struct TrackWorld {
  std::string name;              // the shown name, already localised
  Ref<SceneObject> root;         // the world (the entry's trackGO); built switched off
  Ref<SceneObject> carsParent;   // where the player's car goes
  Ref<SceneObject> trafficGO;    // carries CreateTraffic; empty on the drift lot
  Ref<CreateRoads> roads;        // empty on the drift lot
  Ref<CreateTraffic> traffic;    // empty on the drift lot
  Ref<SceneObject> rain;         // the bad-weather effect (off until the weather roll); may be empty
  MaterialPtr barrierLeft, barrierRight;  // for the player car's DistanceToObject; empty on the lot
  std::vector<std::string> moduleNames;   // road module variants, in data order
  std::vector<std::string> propSets;      // what stands beside each variant ("trees", ...)
  Color previewSky, previewGround;        // the menu preview's two bands, until its picture is taken
  TrackPreviewShot preview;               // how the menu's picture of the world is taken (no image yet)
};

}  // namespace tv::scene
