// The small labels of a race-track run: the lap's progress, the countdown and the
// clock. Each copies a shared text into its own label every frame.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Text;
class GameTime;

class DistanceUITrack : public Component {
 public:
  void Update() override;
  Ref<Text> label;  // null: the Text on this object
  static inline std::string TrackUIDistance;
};

class TimeUITrack : public Component {
 public:
  void Update() override;
  Ref<Text> label;  // null: the Text on this object
  static inline std::string TrackUITime;
};

class TimeToLabel : public Component {
 public:
  void Update() override;
  Ref<GameTime> gameTime;  // null: the scene's clock
  Ref<Text> timeLabel;
};

}  // namespace tv
