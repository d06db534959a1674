#include "car/dashboard/TyreSoundBridge.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/enginesound/TyreSoundVoice.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void TyreSoundBridge::Start() {
  voice_ = GetComponent<TyreSoundVoice>();
  axles_ = GetComponentInParent<vehicle::Axles>();
  drivetrain_ = GetComponentInParent<vehicle::Drivetrain>();
  if (TyreSoundVoice* v = voice_.get()) v->masterVolume = prefs().GetFloat("enginevolumelevel", 1);
}

void TyreSoundBridge::Update() {
  TyreSoundVoice* v = voice_.get();
  if (!v) return;
  if (volumeWatch_.Changed()) v->masterVolume = prefs().GetFloat("enginevolumelevel", 1);
  v->speed = drivetrain_ ? drivetrain_->currentspeed : 0;
  float skid = 0;
  bool grounded = false;
  if (const vehicle::Axles* a = axles_.get())
    for (int i = 0; i < 4; ++i) {
      const vehicle::Wheel& w = a->wheel(i);
      if (!w.grounded) continue;
      grounded = true;
      skid = std::max(skid, w.skid);
    }
  v->skid = skid;
  v->grounded = grounded;
}

}  // namespace tv
