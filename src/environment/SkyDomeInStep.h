// Keeps the sky dome's own cycle in step with the game clock, for a dome whose day
// lasts as long as the clock's: whenever the clock's time of day jumps (the run start
// sets it, the menu's slider moves it) the dome starts again where that time falls
// in its cycle. Between jumps the two run side by side on game time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class GameTime;
class RealSky;

class SkyDomeInStep : public Component {
 public:
  Ref<GameTime> clock;  // scene: the game clock
  Ref<RealSky> dome;    // scene: the dome, on its own cycle
  float dawn = 0;       // s into the clock's day where the dome's fade from night into sunrise starts

  void LateUpdate() override;

  // Seconds past the dome's dawn that `timeOfDay` is, within one day of `dayLength`.
  static float SinceDawn(float timeOfDay, float dawn, float dayLength);

 private:
  bool synced_ = false;
  float expected_ = 0;  // s past dawn the dome has run to
};

}  // namespace tv
