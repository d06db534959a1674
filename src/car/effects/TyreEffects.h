// What the player car's tyres throw up: smoke from a tyre that slides (a drift, a
// locked or spinning wheel, braking at the grip's edge: the slide the tyre squeal
// hears), and spray from the road behind the wheels of a car going fast in the wet.
// The emitters ride under the wheels; their rates follow every frame.
#pragma once

#include <array>

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class ParticleSystem;
namespace vehicle {
class Axles;
class Drivetrain;
}  // namespace vehicle

class TyreEffects : public Component {
 public:
  struct Emitters {
    Ref<ParticleSystem> smoke, spray;  // either may be empty
    Color smokeColor, sprayColor;      // theirs in full daylight, taken before the first frame
  };
  std::array<Emitters, 4> wheels;  // scene: FL, FR, RL, RR

  float smokeFrom = 0.3f;    // slide 0..1 at which a tyre starts to smoke
  float smokeRate = 60;      // puffs per second of one tyre at full slide
  float sprayFrom = 25;      // km/h at which the wheels start to throw spray
  float sprayFull = 110;     // km/h of the full spray
  float sprayRate = 70;      // drops per second behind one wheel at full spray

  void Start() override;
  void Update() override;

  // Puffs per second of a tyre at this slide; drops per second at this speed and wetness.
  float SmokeRate(float slide) const;
  float SprayRate(float kmh, float wetness) const;

 private:
  Ref<vehicle::Axles> axles_;
  Ref<vehicle::Drivetrain> drivetrain_;
};

}  // namespace tv
