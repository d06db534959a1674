/*
 * Start finds the voice on this object and the axles and drivetrain above it; Update reduces four
 * wheels to one slide value and one ground flag for that voice. Without a voice nothing runs, and
 * missing axles or drivetrain simply feed it silence values of zero and false.
 */
#include "car/dashboard/TyreSoundBridge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/enginesound/TyreSoundVoice.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/SettingKeys.h"

namespace tv {

float TyreSlide(const vehicle::Wheel& w) {
  // A slip ratio of 0.07 counts as 0, 0.145 as 0.5 and 0.22 or more as 1, in either direction.
  const float braking = std::clamp((std::fabs(w.slipRatio) - 0.07f) / 0.15f, 0.0f, 1.0f);
  // The same ramp for the slip angle: 4 gives 0, 8 gives 0.5 and 12 or more gives 1.
  const float cornering = std::clamp((std::fabs(w.slipAngle) - 4.0f) / 8.0f, 0.0f, 1.0f);
  const float slide = std::max({w.skid, braking, cornering});
  // An infinite or NaN result becomes 0, so it does not reach the voice.
  return std::isfinite(slide) ? slide : 0.0f;
}

void TyreSoundBridge::Start() {
  voice_ = GetComponent<TyreSoundVoice>();
  axles_ = GetComponentInParent<vehicle::Axles>();
  drivetrain_ = GetComponentInParent<vehicle::Drivetrain>();
  if (TyreSoundVoice* v = voice_.get()) v->masterVolume = Read(prefs(), setting::EngineVolume);
}

void TyreSoundBridge::Update() {
  TyreSoundVoice* v = voice_.get();
  if (!v) return;
  if (volumeWatch_.Changed()) v->masterVolume = Read(prefs(), setting::EngineVolume);
  v->speed = drivetrain_ ? drivetrain_->currentspeed : 0;
  float skid = 0;
  bool grounded = false;
  if (const vehicle::Axles* a = axles_.get())
    for (int i = 0; i < 4; ++i) {
      const vehicle::Wheel& w = a->wheel(i);
      // A wheel in the air makes no tyre noise, whatever slip it reports.
      if (!w.grounded) continue;
      grounded = true;
      skid = std::max(skid, TyreSlide(w));
    }
  v->skid = skid;
  v->grounded = grounded;
}

}  // namespace tv
