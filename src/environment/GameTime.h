// The one game clock of the driving scene. It advances the time of day in game
// seconds (slow motion slows it, a pause stops it), wraps it at the end of the day
// and blends from it the sun's intensity, fog, ambient light, reflections, the day
// and night screen effects and the sky material's three blends. Lights of the
// world and of the cars poll the static `timeOfDay`.
#pragma once

#include <string>

#include "environment/DayClock.h"
#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class PostProcessVolume;

// What the lighting step writes, from the three intensities of a blend step.
struct DayLighting {
  float sunIntensity = 0;
  Color fog;
  Color ambient;         // sky colour
  Color ambientEquator;  // ambient × 0.75, alpha included
  Color ambientGround;   // ambient × 0.3, alpha included
  float reflectionIntensity = 0;
  float dayWeight = 0;
  float nightWeight = 0;
};

class GameTime : public Component {
 public:
  using TimeOfDay = DayPhase;

  static Ref<GameTime> obj;  // the single instance, set when created
  static float timeOfDay;    // s into the game day, copied at the end of every frame step

  float dayCycleInMinutes = 1;   // min of game time per day, > 0 (the scene uses 15)
  float dayStarts = 0.28f;       // fraction of the day; seconds once the clock has started
  float nightStarts = 0.78f;     // fraction of the day; seconds once the clock has started
  float sunRiseStart = 0.22f;    // fraction of the day, start of the sunrise glow
  float sunRiseEnd = 0.40f;      // fraction of the day, end of the sunrise glow
  float sunSetStart = 0.80f;     // fraction of the day, start of the sunset glow
  float sunSetEnd = 0.90f;       // fraction of the day, end of the sunset glow
  float skyboxBlendModifier = 0; // days of daylight ramp per day: the ramp takes day / modifier s
  float lightIntensity = 0;         // 0..1, daylight
  float sunRiseLightIntensity = 0;  // 0..1, sunrise glow
  float sunSetLightIntensity = 0;   // 0..1, sunset glow
  Color ambLightDay{1, 1, 1, 1};
  Color ambLightNight{0.22f, 0.22f, 0.22f, 1};
  Color ambLightSunRise{0.44f, 0.5f, 0.48f, 1};
  Color ambLightSunSet{0.7f, 0.52f, 0.31f, 1};
  Color fogColorDay{0.83f, 0.95f, 1, 1};
  Color fogColorNight{0.172f, 0.25f, 0.38f, 1};
  Color fogColorSunRise{0.44f, 0.5f, 0.48f, 1};
  Color fogColorSunSet{0.24f, 0.17f, 0.16f, 1};
  Ref<SceneObject> sunLight;   // carries the sun's Light; may be empty
  float sunLightDay = 0.75f;   // sun intensity by day, 0..8
  float sunLightNight = 0.05f; // sun intensity by night, 0..8
  Ref<PostProcessVolume> dayPP;    // may be empty
  Ref<PostProcessVolume> nightPP;  // may be empty
  TimeOfDay _tod = TimeOfDay::Idle;
  float _dayCycleInSeconds = 60;  // s, dayCycleInMinutes × 60 from the first frame on
  float _timeOfDay = 0;           // s into the day, 0.._dayCycleInSeconds; set by the run start
  std::string oclockstring;       // "07:05"
  float oclock = 0;               // hours with fraction, 0..24
  float oclockhours = 0;          // whole hours
  float oclockminutes = 0;        // whole minutes

  void Awake() override;
  void Start() override;
  void Update() override;

  // The lighting that the current intensities give (the frame step applies it).
  DayLighting Lighting() const;

 private:
  void ApplyLighting();
  void BlendStep();
  void SetSkyFloat(const char* property, float value);
};

}  // namespace tv
