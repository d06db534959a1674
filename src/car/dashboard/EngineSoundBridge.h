// Chooses the car's engine sound: the vehicle package's own voices ("enginesoundtype"
// 1) or one voice of the engine-sound synthesiser among this object's children, fed
// every frame with the drivetrain's revolutions, load, speed, reversing and shifting.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/SoundVolumes.h"

namespace tv {

class EngineSoundVoice;
class SceneObject;
namespace vehicle {
class Drivetrain;
}

class EngineSoundBridge : public Component {
 public:
  void Start() override;
  void Update() override;

  float maxRPM = 7000;          // rpm; default 7000 (the drivetrain's limit is used instead)
  float maxSpeed = 250;         // km/h given to the synthesiser as its top speed; default 250
  int currentActivePrefabId = 0;  // scene: which voice plays, index into soundVoices
  std::vector<Ref<EngineSoundVoice>> soundVoices;  // the synthesiser voices among the children
  Ref<vehicle::Drivetrain> drivetrain;
  Ref<SceneObject> car;         // the nearest ancestor with a drivetrain
  Ref<EngineSoundVoice> forcedCurrentPrefab;  // when set, plays instead of the chosen voice

 private:
  EngineSoundVoice* Chosen() const;
  void ApplyVolume();
  VolumeWatch volumeWatch_;
};

}  // namespace tv
