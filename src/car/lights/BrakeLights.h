// The player car's rear lights: the tail lights glow at half strength at night and
// ramp to full while the brake is pressed; the brake-only parts light only while
// braking; the reversing flares light in reverse. Nothing changes before the run
// starts: in the garage the tail lights keep the half glow the garage gives them.
#pragma once

#include <vector>

#include "car/lights/LightRules.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

class LensFlare;
class MeshRenderer;
namespace vehicle {
class CarController;
}

// One rear-light material of one renderer.
struct BrakeLightMaterials {
  MaterialPtr material;                  // as assigned in the template
  Ref<MeshRenderer> meshRenderer;        // the renderer that uses it
  bool workIndependentOfHeadlights = false;  // follows the brake-only level
  MaterialPtr instanceBrakeLightMaterial;    // the renderer's own instance, found at run time
};

// A level applied to a lamp material: "_Intensity" when the shader has it, else
// "_EmissionColor" = white × v.
void ApplyLevel(Material& m, float v);

class BrakeLights : public Component {
 public:
  void Awake() override;
  void FixedUpdate() override;

  // With true, the tail lights take half their maximum; then the levels are applied.
  void BrakeLightTurnOff(bool rearLightOn);
  void FindMaterials();

  Ref<vehicle::CarController> carController;      // the brake and reverse flags
  MaterialPtr brakeLights;                        // used when brakeLightMaterials is empty
  std::vector<BrakeLightMaterials> brakeLightMaterials;
  std::vector<Ref<LensFlare>> brakeFlares;
  bool flaresWorkIndependentOfHeadlights = false; // flares follow the brake-only level
  float maxIntensity = 2;                         // full brake-light level; default 2
  float flareMultiplier = 1;                      // flare brightness per level unit; default 1
  float minValue = 0;                             // tail-light floor: maxIntensity × 0.5 at night, else 0
  RearLevels levels;                              // independentIntensityValue, intensityValue
  float lastIntensityValue = 0;
  bool lastNightLight = false;
  bool materialsFinded = false;
  std::vector<Ref<LensFlare>> reverseFlares;
  bool lastReverse = true;

 private:
  void ApplyLevels();
};

}  // namespace tv
