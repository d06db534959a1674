#include "environment/MorningTimeSignal.h"

#include "environment/GameTime.h"
#include "environment/Messenger.h"
#include "environment/TimedLighting.h"

namespace tv {

void MorningTimeSignal::Update() {
  const int now = IsMorning(GameTime::timeOfDay) ? 1 : 0;
  if (now == last_) return;
  last_ = now;
  // A world without timed lights has nobody listening; that is no fault.
  Messenger<bool>::Broadcast(TimedLighting::kMorningTime, now == 1, MessengerMode::DONT_REQUIRE_LISTENER);
}

}  // namespace tv
