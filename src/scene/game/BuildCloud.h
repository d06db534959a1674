// The cloud pieces of the game's scene: the played-time counter, the cloud
// synchroniser (on an object that survives reloads; a later scene's copy hands its
// references over) and the panel that deletes the cloud copy, opened by a button.
#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace tv {
class Scene;
class SceneObject;
class carselector;
class CheckDelete;
}  // namespace tv

namespace tv::scene {

struct ShopHud;

struct CloudParts {
  Ref<SceneObject> deletePanel;  // starts hidden
  Ref<CheckDelete> checkDelete;
};

inline constexpr const char* kSaveName = "trevolant-progress";

// `buttonParent` gets the button that opens the panel; the panel goes on `canvas`.
// Local records are kept beside the settings file `backupStore` before a download
// (none when empty).
CloudParts BuildCloud(Scene& scene, const Ref<carselector>& garage, SceneObject& canvas,
                      SceneObject* buttonParent, const std::string& backupStore);

}  // namespace tv::scene
