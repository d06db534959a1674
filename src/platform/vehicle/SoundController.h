// The car's own engine sound levels and the scrape activity of its body. The levels
// are the package's engine voices (the game may silence them for the synthesiser);
// scrape activity rises when the body hits or grinds along something and fades out.
#pragma once

#include "platform/core/Component.h"

namespace tv::vehicle {

class SoundController : public Component {
 public:
  float engineThrottleVolume = 1;         // 0..1, engine under load
  float engineThrottleDoubleVolume = 1;   // 0..1, second layer under load
  float engineNoThrottleVolume = 1;       // 0..1, engine off throttle
  float engineNoThrottleDoubleVolume = 1; // 0..1, second layer off throttle
  float windVolume = 1;                   // 0..1, wind noise

  float scrapeActivity() const { return scrapeActivity_; }  // 0..1; above 0.3 while scraping
  // Sliding speed (m/s) at which a contact counts as full scraping; default 8.
  float fullScrapeSpeed = 8;
  // s for the activity to fade to a third; default 0.3.
  float scrapeFadeTime = 0.3f;

  // A body contact with this sliding speed (m/s) along the surface.
  void ReportContact(float slidingSpeed);

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  float scrapeActivity_ = 0;
};

}  // namespace tv::vehicle
