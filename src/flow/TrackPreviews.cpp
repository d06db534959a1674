#include "flow/TrackPreviews.h"

#include <map>

#include "flow/PreviewCache.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {

std::map<std::string, TexturePtr>& Pictures() {
  static std::map<std::string, TexturePtr> pictures;
  return pictures;
}

// Only what draws stays on: a still set must not move, collide, light the garage or
// touch the game's statics.
void KeepOnlyDrawing(SceneObject& root) {
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& c : t->gameObject().components())
      if (!dynamic_cast<MeshFilter*>(c.get()) && !dynamic_cast<MeshRenderer*>(c.get())) c->enabled(false);
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

}  // namespace

TV_REGISTER_STATICS(TrackPreviews, [] { Pictures().clear(); });

TexturePtr TrackPreviews::Kept(const std::string& key) {
  auto it = Pictures().find(key);
  return it == Pictures().end() ? nullptr : it->second;
}

void TrackPreviews::ForgetAll() { Pictures().clear(); }

void TrackPreviews::Show(const TrackPreviewShot& shot, const TexturePtr& picture) {
  if (!shot.image) return;
  shot.image->sprite = picture;
  shot.image->gameObject().SetActive(true);
  for (const Ref<Image>& plain : shot.standIns)
    if (plain) plain->enabled(false);
}

void TrackPreviews::FitPictures() {
  for (const TrackPreviewShot& shot : shots) {
    Image* img = shot.image.get();
    if (!img || !img->sprite || img->sprite->height() <= 0) continue;
    const RectTransform* rt = img->rectTransform();
    const Rect r = rt ? rt->screenRect() : Rect();
    if (r.width <= 0 || r.height <= 0) continue;
    const float picture = static_cast<float>(img->sprite->width()) / static_cast<float>(img->sprite->height());
    const float shown = r.width / r.height;
    // The middle of the picture: full width and a band of its height, or the reverse.
    img->uvRect = shown >= picture ? Rect(0, 0.5f * (1 - picture / shown), 1, picture / shown)
                                   : Rect(0.5f * (1 - shown / picture), 0, shown / picture, 1);
  }
}

void TrackPreviews::TakeDown() {
  if (set_) scene().Destroy(*set_);
  set_ = {};
  target_.reset();
}

void TrackPreviews::OnDisable() {
  // A shot cut short is taken again when the list shows next.
  TakeDown();
  shownFrames_ = 0;
}

void TrackPreviews::Update() {
  FitPictures();
  ++shownFrames_;
  RenderWorld* rw = RenderWorld::Of(*this);
  if (set_) {
    // The backend fills the target's pixels when it has drawn the camera.
    if (target_->texture->version() == drawnMark_) return;
    const TrackPreviewShot& shot = shots[next_];
    // A copy of its own: the camera's target goes with the set.
    auto picture = std::make_shared<Texture>(width, height, "TrackPreview");
    std::vector<uint8_t>& px = picture->mutablePixels();
    px = target_->texture->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // opaque whatever blending left
    picture->wrap = TextureWrap::Clamp;
    Pictures()[shot.key] = picture;
    if (!cacheFolder.empty()) {
      std::string error;
      if (!SavePreview(PreviewPath(cacheFolder, shot.key), *picture, &error))
        Log::Warning(error + " (the picture is kept for this session only)", "previews");
    }
    Show(shot, picture);
    TakeDown();
    ++next_;
    return;  // one picture a frame at most
  }
  // Pictures already kept, in memory or on disk, show at once.
  while (next_ < shots.size()) {
    const TrackPreviewShot& shot = shots[next_];
    TexturePtr picture = Kept(shot.key);
    if (!picture && !cacheFolder.empty()) {
      picture = LoadPreview(PreviewPath(cacheFolder, shot.key), width, height);
      if (picture) Pictures()[shot.key] = picture;
    }
    if (!picture) break;
    Show(shot, picture);
    ++next_;
  }
  if (next_ >= shots.size() || !rw || !rw->backend()) return;  // nothing draws: the plain look stays
  if (shownFrames_ <= settleFrames) return;

  const TrackPreviewShot& shot = shots[next_];
  SceneObject& set = scene().CreateObject("PreviewSet", nullptr, false);
  set.transform().position(stage);
  if (shot.build) shot.build(set);
  KeepOnlyDrawing(set);
  SceneObject& eye = scene().CreateObject("PreviewCamera", &set.transform());
  eye.transform().localPosition(shot.cameraPosition);
  eye.transform().localEulerAngles(shot.cameraEuler);
  auto& camera = eye.AddComponent<Camera>();
  target_ = std::make_shared<RenderTexture>(width, height);
  camera.targetTexture = target_;
  camera.fieldOfView = fieldOfView;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = 1200;
  set.SetActive(true);
  set_ = set;
  drawnMark_ = target_->texture->version();
}

}  // namespace tv
