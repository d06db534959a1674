// The menu's slider for the start time of day: shows the stored "gametime" as a
// clock and stores the slider's value × 900 when it moves.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class GameTime;
class Slider;
class Text;

class TrackTimeCustomize : public Component {
 public:
  void Start() override;
  // The slider's change handler.
  void TimeChange();

  Ref<GameTime> gameTime;   // null: the scene's clock
  Ref<Text> timeLable;
  Ref<Slider> slider;       // null: the Slider on this object
  float dayCycleInMinutes = 1;
  float dayCycleInSeconds = 60;
  float timeOfDay = 0;      // s into the day
  std::string oclockstring;
  float oclock = 0, oclockhours = 0, oclockminutes = 0;

 private:
  void Show(bool moveSlider);
};

}  // namespace tv
