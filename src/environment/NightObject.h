// Shows its object's renderer and the glows (lens flares) on it and under it only at
// night (street-lamp heads, lit windows, traffic cars' lamps),
// polling the clock's static time of day. Night is after 720 s and before 280 s
// of the 900-second day.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class NightObject : public Component {
 public:
  static constexpr float kMorning = 280;  // s, hidden from here
  static constexpr float kEvening = 720;  // s, shown after this

  bool night = false;  // the night state has been applied
  bool day = false;    // the day state has been applied

  void Update() override;
  static bool IsNight(float timeOfDay) { return timeOfDay > kEvening || (timeOfDay >= 0 && timeOfDay < kMorning); }

 private:
  void Show(bool on);
  bool warned_ = false;
};

}  // namespace tv
