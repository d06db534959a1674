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

// The loading screen's labels that the path component fills.
struct RaceLoadingLabels {
  Ref<Text> gold, silver, bronze, goldPrize, silverPrize, bronzePrize, time, length, weather;
};

void RegisterRaceTrackWorld(Engine& engine, const RaceLoadingLabels& labels);

}  // namespace tv::scene
