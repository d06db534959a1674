/*
 * Reads the stored steering choice and shows exactly one option: 0 gives sensitivity, anything
 * else gives transmission.
 */
#include "flow/settings/SelectedControls.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "run/SettingKeys.h"

namespace tv {

void SelectedControls::Apply() {
  const bool tilt = Read(prefs(), setting::Controls) != 0;
  SetActiveIfAlive(transmission, tilt);
  SetActiveIfAlive(sensitivity, !tilt);
}

}  // namespace tv
