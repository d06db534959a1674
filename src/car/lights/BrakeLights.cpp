/*
 * Drives the rear lamp materials and flares from two stored levels, one for tail lights and one
 * for brake-only parts. During a run FixedUpdate reads the car's brake and reverse flags and the
 * shared PlayerLight::nightLight, and StepRearLevels moves the levels. ApplyLevels writes them
 * out, looking up the renderers' own material instances on its first use with a filled list.
 */
#include "car/lights/BrakeLights.h"

#include "car/lights/PlayerLight.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "platform/vehicle/CarController.h"
#include "run/RunLinks.h"

namespace tv {

void ApplyLevel(Material& m, float v) {
  if (m.HasProperty("_Intensity"))
    m.SetFloat("_Intensity", v);
  else
    m.SetColor("_EmissionColor", {v, v, v, v});
}

void BrakeLights::Awake() {
  if (!carController) carController = GetComponent<vehicle::CarController>();
  // When the car wakes in a started run, the tail lights begin at their resting level instead of
  // ramping to it; otherwise the lamps are left untouched.
  if (RunLinks::Started()) {
    levels.intensityValue = PlayerLight::nightLight ? maxIntensity * 0.5f : 0.0f;
    levels.independentIntensityValue = 0;
    ApplyLevels();
  }
  for (auto& f : reverseFlares)
    if (f) f->brightness = 0;
}

// With false the stored level stays as it is and is merely written out again. A started run is not
// required, so this can light the tail lights before one.
void BrakeLights::BrakeLightTurnOff(bool rearLightOn) {
  if (rearLightOn) levels.intensityValue = maxIntensity * 0.5f;
  ApplyLevels();
}

void BrakeLights::FindMaterials() {
  // Entries without a renderer or material are skipped and keep an empty instance, which
  // ApplyLevels passes over. If several of the renderer's materials match the name, the last one
  // wins.
  for (BrakeLightMaterials& e : brakeLightMaterials) {
    if (!e.meshRenderer || !e.material) continue;
    const std::string& name = e.material->name();
    // A renderer's own copies keep the asset's name (or carry it with " (Instance)").
    for (MaterialPtr& m : e.meshRenderer->materials())
      if (m && (m->name() == name || m->name() == name + " (Instance)")) e.instanceBrakeLightMaterial = m;
    if (e.instanceBrakeLightMaterial && !e.instanceBrakeLightMaterial->HasProperty("_Intensity") &&
        !e.instanceBrakeLightMaterial->HasProperty("_EmissionColor"))
      Log::Warning("Material " + e.instanceBrakeLightMaterial->name() + " on Object " + e.meshRenderer->gameObject().name() +
                " configured with shader without _Intensity or _EmissionColor property");
  }
  // Set even when nothing matched, so ApplyLevels does not search again; a renderer given new
  // materials later needs another call to FindMaterials.
  materialsFinded = true;
}

void BrakeLights::ApplyLevels() {
  if (!brakeLightMaterials.empty()) {
    if (!materialsFinded) FindMaterials();
    for (BrakeLightMaterials& e : brakeLightMaterials)
      if (e.instanceBrakeLightMaterial)
        ApplyLevel(*e.instanceBrakeLightMaterial,
                   e.workIndependentOfHeadlights ? levels.independentIntensityValue : levels.intensityValue);
  } else if (brakeLights) {
    ApplyLevel(*brakeLights, levels.intensityValue);
  }
  // With the default maximum of 2 and multiplier of 1, flares on the tail-light level glow at 1 at
  // night and reach 2 under braking.
  const float flare =
      flareMultiplier * (flaresWorkIndependentOfHeadlights ? levels.independentIntensityValue : levels.intensityValue);
  for (auto& f : brakeFlares)
    if (f) f->brightness = flare;
}

void BrakeLights::FixedUpdate() {
  // Before the run nothing moves the levels, so a glow set through BrakeLightTurnOff stays.
  if (!RunLinks::Started()) return;
  const bool reverse = carController && carController->reverse;
  if (!reverseFlares.empty() && reverse != lastReverse) {
    for (auto& f : reverseFlares)
      if (f) f->brightness = reverse ? 1.0f : 0.0f;
    lastReverse = reverse;
  }
  const bool night = PlayerLight::nightLight;
  minValue = night ? maxIntensity * 0.5f : 0.0f;
  // At 20 units per second and a maximum of 2, the tail level climbs from 1 to 2 in 0.05 s at
  // night and from 0 to 2 in 0.1 s by day. Without a car controller the brake counts as released.
  StepRearLevels(levels, carController && carController->brakeKey, minValue, maxIntensity, time().deltaTime());
  if (levels.intensityValue != lastIntensityValue || night != lastNightLight) {
    ApplyLevels();
    lastIntensityValue = levels.intensityValue;
  }
  lastNightLight = night;
}

}  // namespace tv
