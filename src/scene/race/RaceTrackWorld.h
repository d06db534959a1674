// The generated track's world as a resource: the level generator with its dry and
// rain looks, the custom path, the path component, a start line on every segment,
// the field around the track and its rain.
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Engine;
class Text;
class SceneObject;
}  // namespace tv

namespace tv::scene {

// What the path component reaches outside the world: the loading screen's labels and
// the mini-map object.
struct RaceWorldLinks {
  Ref<Text> gold, silver, bronze, goldPrize, silverPrize, bronzePrize, time, length, weather;
  Ref<SceneObject> miniMap;
};

void RegisterRaceTrackWorld(Engine& engine, const RaceWorldLinks& links);

}  // namespace tv::scene
