/*
 * One reading of the steering key drives both options in opposite directions, so Apply never
 * switches both on.
 */
#include "flow/settings/SelectedControls.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

void SelectedControls::Apply() {
  const bool tilt = prefs().GetInt("controls") != 0;
  SetActiveIfAlive(transmission, tilt);
  SetActiveIfAlive(sensitivity, !tilt);
}

}  // namespace tv
