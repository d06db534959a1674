/*
 * Keeps the stored start time, the game clock, the label and the slider in step. A slider move is
 * stored first, and Show then reads the setting back and passes it on, so the display follows what
 * was stored.
 */
#include "roads/racetrack/TrackTimeCustomize.h"

#include <algorithm>
#include <cmath>

#include "environment/GameTime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "roads/racetrack/TrackRules.h"
#include "run/SettingKeys.h"

namespace tv {

void TrackTimeCustomize::Start() { Show(true); }

void TrackTimeCustomize::TimeChange() {
  Slider* s = slider ? slider.get() : GetComponent<Slider>();
  if (!s) return;
  // The middle of the slider stores 450, which a 15-minute day shows as "12:00".
  prefs().SetFloat(setting::TimeOfDay.name, std::clamp(s->value(), 0.0f, 1.0f) * 900);
  Show(false);
}

void TrackTimeCustomize::Show(bool moveSlider) {
  GameTime* clock = gameTime ? gameTime.get() : GameTime::obj.get();
  timeOfDay = Read(prefs(), setting::TimeOfDay);
  if (clock) {
    clock->_timeOfDay = timeOfDay;
    GameTime::timeOfDay = timeOfDay;
    // Without a clock the field keeps its own day length.
    dayCycleInMinutes = clock->dayCycleInMinutes;
  }
  dayCycleInSeconds = dayCycleInMinutes * 60;
  oclock = dayCycleInSeconds > 0 ? timeOfDay / dayCycleInSeconds * 24 : 0;
  oclockhours = std::floor(oclock);
  oclockminutes = std::floor((oclock - oclockhours) * 60);
  oclockstring = racetrack::ClockText(timeOfDay, dayCycleInMinutes);
  if (timeLable) timeLable->text = oclockstring;
  // After a drag the slider already stands where the player left it; only Start has to place it.
  if (!moveSlider) return;
  if (Slider* s = slider ? slider.get() : GetComponent<Slider>()) s->SetValueWithoutNotify(timeOfDay / 900);
}

}  // namespace tv
