#include "environment/WeatherParticleToCar.h"

#include <utility>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Effects.h"

namespace tv {

void WeatherParticleToCar::Start() {
  FindCar();
  if (prefs().GetInt("graphics") <= 1) {
    if (ParticleSystem* ps = GetComponent<ParticleSystem>())
      ps->emissionRate = kLowRate;
    else
      Log::Warning("WeatherParticleToCar: no particle system on this object", gameObject().name());
  }
}

void WeatherParticleToCar::Update() {
  // The car may be created after the weather (the garage makes it at the run start).
  if (!car || !dt) {
    if (!FindCar()) return;
  }
  const Transform& t = car->transform();
  transform().position(t.position() + t.forward() * (dt->currentSpeed() * kLeadPerSpeed));
}

bool WeatherParticleToCar::FindCar() {
  if (!car) car = scene().FindWithTag(Tags::Player);
  if (car && !dt) dt = car->GetComponentInChildren<CarSpeedSource>();
  if (car && dt) return true;
  if (!std::exchange(warned_, true))
    Log::Warning(car ? "WeatherParticleToCar: the player's car has no drivetrain speed"
                     : "WeatherParticleToCar: no player car tagged \"Player\" yet",
                 gameObject().name());
  return false;
}

}  // namespace tv
