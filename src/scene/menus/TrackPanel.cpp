#include "flow/TrackPreviews.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "roads/tracks.h"
#include "run/SettingKeys.h"
#include "scene/menus/MenuScreens.h"

namespace tv::scene {

TrackPanel BuildTrackPanel(Scene& scene, SceneObject& parent, Box box, const std::vector<TrackWorld>& worlds,
                           const std::string& prefsKey, bool active) {
  TrackPanel p;
  // Built off: the list must have its entries before it first reads the stored index.
  SceneObject& root = MenuElement(scene, parent, prefsKey == setting::Track.name ? "TrackList" : "DriftTrackList", box, false);
  p.root = root;
  tracks& list = root.AddComponent<tracks>();
  list.trackPrefsName = prefsKey;
  FillTrackList(list, worlds);
  p.list = list;

  Ref<tracks> ref = list;
  p.prev = MenuIconButton(scene, root, "PrevTrack", {0, 0, 0.14f, 1}, VectorIcon::Shape::ArrowLeft);
  p.prev->onClick.AddListener([ref] {
    if (ref) ref->PrevTrack();
  });
  p.next = MenuIconButton(scene, root, "NextTrack", {0.86f, 0, 1, 1}, VectorIcon::Shape::ArrowRight);
  p.next->onClick.AddListener([ref] {
    if (ref) ref->NextTrack();
  });

  // Each entry's picture is taken once, off screen, when the list first shows; the
  // colour bands stand in until it is there (and where nothing draws).
  auto& pictures = root.AddComponent<TrackPreviews>();
  for (size_t i = 0; i < worlds.size(); ++i) {
    const TrackWorld& w = worlds[i];
    SceneObject& preview = MenuPanel(scene, root, "Preview" + std::to_string(i), {0.17f, 0, 0.83f, 1}, w.previewSky, false);
    // The ground's corners match the preview's (the rounding is a share of the shorter side).
    Image& ground = *MenuPanel(scene, preview, "Ground", {0, 0, 1, 0.45f}, w.previewGround).GetComponent<Image>();
    ground.cornerRadius = kPanelRounding / 0.45f;
    Image& road = *MenuPanel(scene, preview, "Road", {0.42f, 0, 0.58f, 0.45f}, {0.2f, 0.2f, 0.22f, 1}).GetComponent<Image>();
    road.cornerRadius = 0;
    if (w.preview.build) {
      SceneObject& picture = MenuPanel(scene, preview, "Picture", {}, Color::white(), false);
      RoundPanel(*picture.GetComponent<Image>());
      TrackPreviewShot shot = w.preview;
      shot.image = picture.GetComponent<Image>();
      shot.standIns = {*preview.GetComponent<Image>(), ground, road};
      pictures.shots.push_back(std::move(shot));
    }
    // The name on a dark band, readable over any picture.
    MenuPanel(scene, preview, "NameBand", {0, 0.74f, 1, 1}, {0, 0, 0, 0.45f});
    MenuTextLabel(scene, preview, "TrackName", {0, 0.76f, 1, 0.98f}, w.name, menu_type::kBody);  // localised by the world builder
    p.previews.push_back(preview);
  }
  for (size_t i = 0; i < list.track.size(); ++i) {
    list.track[i].active = {p.previews[i]};
    for (size_t j = 0; j < p.previews.size(); ++j)
      if (j != i) list.track[i].deactive.push_back(p.previews[j]);
  }
  if (active) root.SetActive(true);
  return p;
}

}  // namespace tv::scene
