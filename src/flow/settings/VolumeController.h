// The sound sliders (the five volumes, 0..1) and the steering-sensitivity slider.
// Each shows its stored value when enabled and writes every change at once; the
// master volume also reaches the listener at once, the others reach the sounds
// playing through SoundVolumes.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Slider;

enum class VolumeType { global = 0, engine = 1, traffic = 2, overtake = 3, music = 4 };

// "volumelevel", "enginevolumelevel", "trafficvolumelevel", "overtakevolumelevel", "musicvolumelevel".
const char* VolumeKey(VolumeType type);

class VolumeController : public Component {
 public:
  Ref<Slider> volumeSlider;  // scene
  VolumeType volumeType = VolumeType::global;

  void OnEnable() override;
  void ChangeVolume();
};

class SensitivityController : public Component {
 public:
  static constexpr float kDefault = 0.25f;
  Ref<Slider> sensitivitySlider;  // scene

  void OnEnable() override;
  void ChangeSensitivity();
};

}  // namespace tv
