// Feeds the tyres' voice on the same object every frame from the car above it: the
// body's speed, the hardest slide among the wheels on the road and whether any
// wheel touches the road. Its volume is the
// engine's ("enginevolumelevel"): the car's own sound.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/SoundVolumes.h"

namespace tv {

class TyreSoundVoice;
namespace vehicle {
class Axles;
class Drivetrain;
struct Wheel;
}  // namespace vehicle

// How hard a wheel on the road slides for the ear, 0..1: its skid (a drift, a locked
// or spinning wheel), and short of that a tyre worked at its grip's edge, which
// squeals too: braking at the slip the anti-lock brakes hold, cornering hard.
float TyreSlide(const vehicle::Wheel& wheel);

class TyreSoundBridge : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<TyreSoundVoice> voice_;
  Ref<vehicle::Axles> axles_;
  Ref<vehicle::Drivetrain> drivetrain_;
  VolumeWatch volumeWatch_;
};

}  // namespace tv
