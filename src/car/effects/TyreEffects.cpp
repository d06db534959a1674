/*
 * Turns wheel slide, car speed and wetness into emission rates and tints for the smoke and spray
 * at four wheels. Start finds the car's parts and saves the emitters' own colours; Update works
 * from those and takes its rates from SmokeRate and SprayRate. If no Axles was found, Update
 * leaves the emitters as they are.
 */
#include "car/effects/TyreEffects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "car/dashboard/TyreSoundBridge.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderWorld.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void TyreEffects::Start() {
  axles_ = GetComponentInParent<vehicle::Axles>();
  drivetrain_ = GetComponentInParent<vehicle::Drivetrain>();
  for (Emitters& e : wheels) {
    // Saved before Update overwrites startColor: tinting the live value instead would darken it
    // further frame by frame.
    if (const ParticleSystem* p = e.smoke.get()) e.smokeColor = p->startColor;
    if (const ParticleSystem* p = e.spray.get()) e.sprayColor = p->startColor;
  }
}

float TyreEffects::SmokeRate(float slide) const {
  // Written as a negation so that a slide that is not a number also gives no smoke.
  if (!(slide > smokeFrom)) return 0;
  // With the defaults a slide of 0.65 gives 60 × 0.35 / 0.7 = 30 puffs per second. The lower bound
  // keeps a smokeFrom of 1 from dividing by zero.
  return smokeRate * std::min((slide - smokeFrom) / std::max(1 - smokeFrom, 1e-3f), 1.0f);
}

float TyreEffects::SprayRate(float kmh, float wetness) const {
  const float speed = std::fabs(kmh);
  if (!(wetness > 0) || !(speed > sprayFrom)) return 0;
  // With the defaults, 67.5 km/h at wetness 0.5 gives 70 × 0.5 × 42.5 / 85 = 17.5 drops per
  // second.
  return sprayRate * std::clamp(wetness, 0.0f, 1.0f) *
         std::min((speed - sprayFrom) / std::max(sprayFull - sprayFrom, 1.0f), 1.0f);
}

void TyreEffects::Update() {
  const vehicle::Axles* axles = axles_.get();
  if (!axles) return;
  RenderWorld* rw = RenderWorld::Of(*this);
  const float wetness = rw ? rw->settings().wetness : 0;
  const float kmh = drivetrain_ ? drivetrain_->currentspeed : 0;
  // The puffs are not lit: they take the world's light as a whole, so dusk smoke is grey, not white.
  const float light = rw ? std::clamp(rw->settings().ambientSkyColor.grayscale() * 1.1f, 0.2f, 1.0f) : 1.0f;
  for (int i = 0; i < 4; ++i) {
    const vehicle::Wheel& w = axles->wheel(i);
    Emitters& e = wheels[static_cast<size_t>(i)];
    for (auto [p, base] : {std::pair{e.smoke.get(), e.smokeColor}, std::pair{e.spray.get(), e.sprayColor}})
      if (p) p->startColor = Color(base.r * light, base.g * light, base.b * light, base.a);
    if (ParticleSystem* smoke = wheels[static_cast<size_t>(i)].smoke.get())
      smoke->emissionRate = w.grounded ? SmokeRate(TyreSlide(w)) : 0;
    if (ParticleSystem* spray = wheels[static_cast<size_t>(i)].spray.get())
      spray->emissionRate = w.grounded ? SprayRate(kmh, wetness) : 0;
  }
}

}  // namespace tv
