// Near, middle and far versions of a traffic car by its distance to the player (which
// the slot writes every frame), and the car's sound, heard only within lod2distance.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "roads/LodSwitch.h"
#include "run/SoundVolumes.h"

namespace tv {

class TrafficLods : public Component {
 public:
  Ref<SceneObject> lod0, lod1, lod2;     // near, middle, far versions
  float lod1distance = 50;               // world units; default 50
  float lod2distance = 100;              // world units; default 100
  Ref<SceneObject> damageLodGameObject;  // the crashed version; may be empty
  bool lod0showed = false, lod1showed = false, lod2showed = false;
  float distance = 0;                    // world units to the player's car

  void Start() override;
  void Update() override;

 private:
  void ApplyVolume();
  VolumeWatch volumeWatch_;
};

}  // namespace tv
