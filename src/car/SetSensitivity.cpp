/*
 * Turns the stored steering sensitivity into the controller's two steering times, both shorter at
 * higher values. A car without the controller only logs a warning.
 */
#include "car/SetSensitivity.h"

#include "car/MobileCarController.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

void SetSensitivity::Apply() {
  auto* controller = GetComponent<MobileCarController>();
  if (!controller) {
    Log::Warning("SetSensitivity found no MobileCarController on its car", gameObject().name());
    return;
  }
  // The slider's range: beyond 1 the release time would turn negative.
  const float s = GetFloatInRange(prefs(), setting::Sensitivity.name, 0.25f, 0, 1);
  // Sensitivity 0.25 gives 0.6 and a release time of 0.19; sensitivity 1 gives 0.3 and 0.01.
  controller->steerTime = SteerTimeFor(s);
  controller->steerReleaseTime = SteerReleaseTimeFor(s);
}

}  // namespace tv
