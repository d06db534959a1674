#include "environment/WeatherParticleToCar.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Effects.h"
#include "run/RunLinks.h"
#include "run/SettingKeys.h"

namespace tv {

void WeatherParticleToCar::Start() {
  FindCar();
  if (Read(prefs(), setting::Graphics) <= 1) {
    if (ParticleSystem* ps = GetComponent<ParticleSystem>())
      ps->emissionRate = kLowRate;
    else
      Log::Warning("WeatherParticleToCar: no particle system on this object", gameObject().name());
  }
}

void WeatherParticleToCar::Update() {
  // The garage may create the car after the weather has started; look again until it is there.
  if (!dt && !FindCar()) return;
  const Transform& t = car_ ? car_->transform() : dt->transform();
  transform().position(t.position() + t.forward() * (dt->currentspeed * kLeadPerSpeed));
}

bool WeatherParticleToCar::FindCar() {
  car_ = RunLinks::SelectedCar();
  // Without a run controller (track previews, tests) the car is the object tagged "Player".
  if (!car_) car_ = scene().FindWithTag(Tags::Player);
  if (car_) dt = car_->GetComponentInChildren<vehicle::Drivetrain>();
  if (dt) return true;
  if (!std::exchange(warned_, true))
    Log::Warning(car_ ? "WeatherParticleToCar: the player's car has no drivetrain"
                      : "WeatherParticleToCar: no player car yet",
                 gameObject().name());
  return false;
}

}  // namespace tv
