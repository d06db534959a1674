// The coin display of the menus and the run: the balance (plus, in a traffic or
// drift run, the points not yet converted) as seven spaced digits. It reads when
// enabled and whenever some part of the game raises needUpdatePoints.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/GameMode.h"

namespace tv {

class Text;

class FlatOdometer : public Component {
 public:
  void OnEnable() override;
  void Update() override;

  // Reads the balance now and shows it.
  void Refresh();

  int64_t currentPoints = 0;  // coins, the number shown
  Ref<Text> OdometerText;     // the text element; may be empty (nothing is drawn)

  // Raised by whatever changes "lanefarer_record": every enabled display re-reads
  // in the frame that takes it.
  static inline bool needUpdatePoints = false;

 private:
  // The frame whose displays re-read for the flag taken in it.
  static inline uint64_t refreshFrame_ = UINT64_MAX;
  friend struct FlatOdometerStatics;
};

// The number the coin display shows: the balance, plus the unconverted run points
// (halves to even) when a run controller exists outside the race-track mode.
int64_t OdometerPoints(int32_t record, bool runActive, float runPoints, GameMode mode);

}  // namespace tv
