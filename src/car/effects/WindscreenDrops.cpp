/*
 * Sets the windscreen particles' rate, pull and tint on each update from wetness, car speed and
 * sky light, counting a missing drivetrain as standing still.
 */
#include "car/effects/WindscreenDrops.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderWorld.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void WindscreenDrops::Start() {
  drops_ = GetComponent<ParticleSystem>();
  drivetrain_ = GetComponentInParent<vehicle::Drivetrain>();
}

void WindscreenDrops::Update() {
  ParticleSystem* drops = drops_.get();
  if (!drops) return;
  RenderWorld* rw = RenderWorld::Of(*this);
  const float wetness = rw ? std::clamp(rw->settings().wetness, 0.0f, 1.0f) : 0;
  const float kmh = drivetrain_ ? std::fabs(drivetrain_->currentspeed) : 0;
  // At full wetness the defaults give 30 drops per second at rest and 45 from 60 km/h.
  drops->emissionRate = rate * wetness * (1 + 0.5f * std::min(kmh / speedForRate, 1.0f));
  // With the defaults the two pulls cancel at about 8.3 km/h (0.05 / 0.006); above that the net
  // pull is up the glass.
  drops->gravity = {0, 0, kmh * blow - creep};
  // Unlit, they take the day's light as a whole.
  if (!color_) color_ = drops->startColor;
  const float light = rw ? std::clamp(rw->settings().ambientSkyColor.grayscale() * 1.2f, 0.3f, 1.0f) : 1.0f;
  // Scaled from the saved colour, so the dimming does not build up frame after frame.
  drops->startColor = Color(color_->r * light, color_->g * light, color_->b * light, color_->a);
}

}  // namespace tv
