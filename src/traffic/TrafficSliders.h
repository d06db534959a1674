// The menu's two traffic sliders. Each shows the stored value when it starts and, on
// every change, stores the new value and hands it to the spawner of every track.
// `value` is the slider's position; the slider control writes it and calls the
// change handler.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

class TrafficSpeedCustomize : public Component {
 public:
  Ref<SceneObject> trackSelector;  // carries the track list
  float trafficVolume = 1;         // the speed factor last applied, 0.5..1.5
  float value = 1;                 // the slider, 0.5..1.5

  void Start() override;
  void TrafficSpeedChange();
};

class TrafficVolumeCustomize : public Component {
 public:
  Ref<SceneObject> trackSelector;
  int trafficVolume = 5;  // cars per lane last applied, 0..10
  float value = 0.5f;     // the slider, 0..1

  void Start() override;
  void TrafficVolumeChange();

 private:
  // Stores n and hands it to every spawner.
  void Apply(int n);
};

}  // namespace tv
