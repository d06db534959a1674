// Drops gathering on the windscreen while it rains, seen from the seat: they land
// at random on the glass, creep down it standing still and are blown up it at
// speed. The particle system on this object lives in the glass's own space (its z
// up the glass); this sets its rate from the world's wetness and its pull from the
// car's speed every frame.
#pragma once

#include <optional>

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class ParticleSystem;
namespace vehicle {
class Drivetrain;
}

class WindscreenDrops : public Component {
 public:
  float rate = 30;           // drops per second landing at full wetness
  float creep = 0.05f;       // m/s² down the glass at rest
  float blow = 0.006f;       // m/s² up the glass per km/h
  float speedForRate = 60;   // km/h from which the air's flow brings half again as many

  void Start() override;
  void Update() override;

 private:
  Ref<ParticleSystem> drops_;
  Ref<vehicle::Drivetrain> drivetrain_;
  std::optional<Color> color_;  // the drops' own colour, in full daylight
};

}  // namespace tv
