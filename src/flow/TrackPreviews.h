// Pictures of the track worlds for the menu's track lists. Each is taken once: the
// world's still scenery is set up out of every other camera's sight, an off-screen
// camera draws it for one frame, and the set is taken down again. Pictures are kept
// for the process (scene reloads keep them) and, given a folder, on disk between
// launches; each picture's image is switched on once it is there. Without a drawing
// backend (headless) nothing is taken and the lists keep their plain look.
//
//   auto& previews = panel.AddComponent<TrackPreviews>();
//   previews.shots.push_back({"highway-1f2e", buildHighwaySet, {0, 6, -40}, {10, 0, 0}, image});
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace tv {

class Image;
class SceneObject;
struct RenderTexture;

struct TrackPreviewShot {
  std::string key;  // names the picture in both caches; changes whenever the world's look does
  // Builds the world's scenery under `set` (inactive, in the set's own space). Only
  // what draws is kept on: every behaviour, collider and lamp of the set is switched off.
  std::function<void(SceneObject& set)> build;
  Vector3 cameraPosition;  // m, in the set's space
  Vector3 cameraEuler;     // degrees
  Ref<Image> image;        // shows the picture; switched on when it is there
  std::vector<Ref<Image>> standIns;  // the plain look under it, switched off then (not drawn twice)
};

class TrackPreviews : public Component {
 public:
  std::vector<TrackPreviewShot> shots;
  int width = 480, height = 270;  // px of each picture
  float fieldOfView = 50;         // degrees, vertical
  std::string cacheFolder;        // empty: pictures are kept in memory only
  Vector3 stage{0, -3000, 0};     // m, where sets stand while they are shot
  int settleFrames = 3;           // frames the list shows before the first shot: the clock lights the world first

  void Update() override;
  void OnDisable() override;

  // The pictures kept for the process, by key.
  static TexturePtr Kept(const std::string& key);
  static void ForgetAll();

 private:
  void Show(const TrackPreviewShot& shot, const TexturePtr& picture);
  // Crops the shown pictures to their images' shapes, so no screen stretches them.
  void FitPictures();
  void TakeDown();
  size_t next_ = 0;
  int shownFrames_ = 0;
  Ref<SceneObject> set_;
  std::shared_ptr<RenderTexture> target_;
  uint64_t drawnMark_ = 0;  // the target's version before the camera drew into it
};

}  // namespace tv
