// The player car's front lights and indicators: the headlight beams (a spot light per
// side), the headlight glass, the front flares and the dashboard glow follow the time
// of day during a run and the headlight button; the indicator flares and lamps blink
// while one of the three indicator buttons has switched them on, with a tick on every
// flip. The state the buttons share lives in statics: one light state per process,
// belonging to the one player car. In the garage the car on show has its lights lit.
#pragma once

#include <memory>
#include <vector>

#include "car/lights/LightRules.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

class AudioClip;
class AudioSource;
class BrakeLights;
class LensFlare;
class Light;
class MeshRenderer;
class SceneObject;

class PlayerLight : public Component {
 public:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  void EnableLights();
  void DisableLights();
  // Re-colours beams, glass and front flares from headLightsColorCorrector.
  void ModifyHeadlightColor();
  // White mixed half-way with the chosen colour: a chosen red gives (1, 0.5, 0.5, 1).
  Color HeadlightColor() const;

  Ref<SceneObject> highlight;                  // carries the headlight beams (one spot light per side)
  std::vector<Ref<Light>> playerHighlight;     // the beams' lights; taken from highlight when none are set
  MaterialPtr headlightMaterial;               // headlight glass
  MaterialPtr speedometerMaterial;             // dashboard speedometer glow
  Ref<BrakeLights> brakelightsScript;          // the car's rear-light controller
  bool onceDay = false;                        // the daytime switch-off was applied in this run
  bool onceNight = false;                      // the night-time switch-on was applied in this run
  std::vector<Ref<LensFlare>> frontLenses;     // front headlight flares
  float lightBrightness = 3;                   // front flares' brightness when on; default 3
  Ref<LensFlare> FrontLeft, FrontRight, BackLeft, BackRight;         // indicator flares; any may be empty
  Ref<MeshRenderer> LeftIndicator, RightIndicator, WarningIndicator;  // lamp meshes that blink; any may be empty
  int lastIndicatorStatus = 0;                 // status at the last refresh
  BlinkClock blink;                            // indicatorLastTime, indicatorValue, indicatorBoolValue
  float lastIndicatorValue = 0;                // blink level at the last refresh
  Color headLightsColorCorrector = Color::white();  // the player's headlight colour; default white
  float beamIntensity = 1.5f;                  // the beams' intensity when on
  std::shared_ptr<const AudioClip> indicatorTick;  // played on every flip while an indicator is on
  Ref<AudioSource> tickSource;                 // plays the tick (on the car; may be empty)

  static inline bool nightLight = false;       // the headlights are on
  static inline bool changeLight = false;      // the headlight button asked for a toggle
  static int indicatorStatus;                  // 0 off, 1 hazard, 2 right, 3 left

 private:
  // The beams' lights, taken from highlight when the list is still empty (a car built
  // switched on is enabled before its parts are set).
  std::vector<Ref<Light>>& Beams();
  void RefreshIndicators();
};

}  // namespace tv
