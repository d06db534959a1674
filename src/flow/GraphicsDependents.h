// Scene objects that depend on the graphics level, the device name and the
// loading screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Effects.h"

namespace tv {

// Reads the graphics device's name when woken and again before its first frame.
class getdevicevideoname : public Component {
 public:
  void Awake() override;
  void Start() override;
  std::string graphicsname;

 private:
  void Read();
};

// Destroys its own object at the levels whose flag is set.
class graphics_level_enable : public Component {
 public:
  void Start() override;
  bool destroyOnLow = false, destroyOnMiddle = false, destroyOnHigh = false;
  int graphics = 0;
};

// A post-processing profile chosen by level; the object is switched off when
// "lightingeffects" is 0.
class PPGraphicsLevelDepended : public Component {
 public:
  void Start() override;
  const ColorGrade* LQPP = nullptr;  // profile for levels 0 and 1 (scene data, may be unset)
  const ColorGrade* HQPP = nullptr;  // profile for level 2
  int graphics = 0;
};

// Camera image effects that only the quality levels above 2 keep on.
class EffectController : public Component {
 public:
  void Update() override;
  Ref<Component> generate2dReflection, glowEffect, motionBlur, colorCorrection;
};

// Mutes the game while a loading screen is up.
class LevelLoad : public Component {
 public:
  void OnEnable() override;
};

}  // namespace tv
