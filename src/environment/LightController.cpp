/*
 * Picks the day or night tint from the clock and writes it into the materials. OnEnable tints at
 * once whatever the flags say; Update writes only while the flag of the wanted tint is unset.
 */
#include "environment/LightController.h"

#include <utility>

#include "environment/GameTime.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"

namespace tv {

void LightController::OnEnable() {
  float t = 0;
  if (!ReadClock(t)) return;
  if (t > kMorning && t < kEvening)
    DisableLights();
  else
    EnableLights();
}

void LightController::Update() {
  float t = 0;
  if (!ReadClock(t)) return;
  // Strict tests: at exactly 260 or 720 s the current tint stays, whereas OnEnable picks night
  // there.
  if (t > kMorning && t < kEvening && !dayLight)
    DisableLights();
  else if ((t < kMorning || t > kEvening) && !nightLight)
    EnableLights();
}

void LightController::EnableLights() {
  Tint(lightsOn);
  nightLight = true;
  dayLight = false;
}

void LightController::DisableLights() {
  Tint(lightsOff);
  dayLight = true;
  nightLight = false;
}

bool LightController::ReadClock(float& t) {
  // Retried on each call while empty, so a clock created later is still found.
  if (!gameTimeScript) gameTimeScript = GameTime::obj;
  if (!gameTimeScript) {
    if (!std::exchange(warned_, true))
      Log::Warning("LightController: no game clock, the lights keep their tint", gameObject().name());
    return false;
  }
  t = gameTimeScript->_timeOfDay;
  return true;
}

void LightController::Tint(Color c) {
  for (const MaterialPtr& m : lightMaterials)
    if (m) m->SetColor("_TintColor", c);
}

}  // namespace tv
