// Flames from the exhaust while the car's nitro is on: the particle systems play
// while the drivetrain's nitro flag is set and stop (their flames dying out) when it clears.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class ParticleSystem;

class NitroFlames : public Component {
 public:
  void Update() override;

  std::vector<Ref<ParticleSystem>> flames;      // scene: one per exhaust pipe
  std::vector<Ref<ParticleSystem>> speedLines;  // scene: streaks the car rushes past, played with the flames

 private:
  bool burning_ = false;
};

}  // namespace tv
