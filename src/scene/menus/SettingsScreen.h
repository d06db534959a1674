// The settings screen: every option of the player's set-up on one page, built from
// the generic settings controls and bound to their keys. Left column: driving
// (steering, gearbox or sensitivity, pedals, driven wheels, difficulty, the three
// aids, the driver's hands, traffic, the cloud, the language); right column: graphics,
// the display (fullscreen, window size, vsync, interface scale) and sound. It draws on
// its own canvas above the menus; `cloudSlot` is an empty row for the cloud panel.
//
//   SettingsScreen settings = BuildSettingsScreen(scene, trafficTracks.root);
//   openButton.onClick.AddListener([root = settings.root] { SetActiveIfAlive(root, true); });
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace tv {
class Scene;
class SceneObject;
class Button;
class Slider;
class Toggle;
class SettingsNavigator;
class SelectedControls;
class TrafficSpeedCustomize;
class TrafficVolumeCustomize;
}  // namespace tv

namespace tv::scene {

struct SettingsScreen {
  Ref<SceneObject> canvas;
  Ref<SceneObject> root;  // built hidden
  Ref<Button> close;
  // Each column's labels, which grow to one size; rows added beside the screen join them.
  std::shared_ptr<TextSizeGroup> columnLabels[2];
  Ref<SceneObject> overlay;    // a canvas above the screen for the panels it opens
  Ref<SceneObject> cloudSlot;  // a labelled row; the cloud-delete button goes in its right half
  Ref<SettingsNavigator> navigator;
  Ref<SelectedControls> steeringOptions;
  Ref<SceneObject> transmission, sensitivity;  // the two rows that follow the steering
  // Value rows by key: the buttons in value order.
  struct Row {
    std::string key;
    std::vector<Ref<Button>> buttons;
  };
  std::vector<Row> rows;
  std::vector<Ref<Toggle>> toggles;       // "shadows", "30fps", "lightingeffects", "fullscreen", "vsync"
  std::vector<Ref<Slider>> volumes;       // by VolumeType
  Ref<Slider> sensitivitySlider, trafficDensity, trafficSpeed;
  Ref<TrafficSpeedCustomize> speed;
  Ref<TrafficVolumeCustomize> density;

  const Row* FindRow(const std::string& key) const;
};

// `trafficTracks` carries the traffic track list whose spawners the traffic sliders set.
SettingsScreen BuildSettingsScreen(Scene& scene, const Ref<SceneObject>& trafficTracks);

}  // namespace tv::scene
