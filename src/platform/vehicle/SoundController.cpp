#include "platform/vehicle/SoundController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Collision.h"

namespace tv::vehicle {

void SoundController::ReportContact(float slidingSpeed) {
  const float level = std::clamp(slidingSpeed / std::max(0.1f, fullScrapeSpeed), 0.0f, 1.0f);
  scrapeActivity_ = std::max(scrapeActivity_, level);
}

void SoundController::FixedUpdate() {
  const float dt = time().deltaTime();
  if (scrapeFadeTime > 0) scrapeActivity_ *= std::exp(-dt * 1.1f / scrapeFadeTime);
  else scrapeActivity_ = 0;
}

void SoundController::OnCollisionEnter(const Collision& c) {
  // Only the part of the relative velocity along the surface scrapes; a head-on hit
  // at the same speed counts as much once it slides.
  Vector3 n = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3::up();
  const Vector3 along = Vector3::ProjectOnPlane(c.relativeVelocity, n);
  ReportContact(std::max(along.magnitude(), 0.5f * c.relativeVelocity.magnitude()));
}

}  // namespace tv::vehicle
