// The coin display of the menus and the run: the balance (plus, in a traffic or
// drift run, the points not yet converted) as seven spaced digits. It reads when
// enabled and whenever some part of the game raises needUpdatePoints.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/GameMode.h"
#include "run/Progress.h"

namespace tv {

class Text;

class FlatOdometer : public Component {
 public:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // Reads the balance now and shows it.
  void Refresh();

  int64_t currentPoints = 0;  // coins, the number shown
  Ref<Text> OdometerText;     // the text element; may be empty (nothing is drawn)

  // Raised by the player's progress with every change of the balance or of what is
  // owned (run/Progress.h). It stays up until the end of the frame in which a reader
  // first saw it, so every reader (displays, the garage) sees it in its Update or
  // LateUpdate whatever order they run in.
  static inline bool& needUpdatePoints = Progress::DisplaysDue();
  // True while the flag is up; the first call of a frame arranges the end-of-frame clear.
  static bool PointsRefreshDue(Component& reader);

 private:
  // The frame whose end clears the flag.
  static inline uint64_t clearFrame_ = UINT64_MAX;
  friend struct FlatOdometerStatics;
};

// The number the coin display shows: the balance, plus the unconverted run points
// (halves to even) when a run controller exists outside the race-track mode.
int64_t OdometerPoints(int32_t record, bool runActive, float runPoints, GameMode mode);

}  // namespace tv
