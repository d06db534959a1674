// Turns the run's points into coins: on pause, restart, leaving for the menu and at
// game over. The run controller's points are cleared, so a second call in the same
// run adds only what was earned since the first.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class selectedgamecar;

class ConvertDistanceToRecord : public Component {
 public:
  void Start() override;

  void SaveResult();

  Ref<selectedgamecar> selectedGameCar;  // the run controller; selectedgamecar::obj when empty
  int32_t record = 0;                    // coins before the last conversion
  float distance = 0;                    // points converted last
  int32_t value = 0;                     // coins after the last conversion

  static inline Ref<ConvertDistanceToRecord> obj;
};

}  // namespace tv
