#include "car/SetSensitivity.h"

#include "car/MobileCarController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

void SetSensitivity::Apply() {
  auto* controller = GetComponent<MobileCarController>();
  if (!controller) {
    Log::Warning("SetSensitivity found no MobileCarController on its car", gameObject().name());
    return;
  }
  const float s = prefs().GetFloat("Sensitivity", 0.25f);
  controller->steerTime = SteerTimeFor(s);
  controller->steerReleaseTime = SteerReleaseTimeFor(s);
}

}  // namespace tv
