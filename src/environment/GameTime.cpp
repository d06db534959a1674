/*
 * Advances the time of day each frame and turns it into sun, fog, ambient, screen-effect and sky
 * values. Start converts the day's settings to seconds, which Update relies on. BlendStep derives
 * the three intensities from the clock and writes the sky material at once, while ApplyLighting
 * turns the stored intensities into the rest. Update applies first and blends afterwards, so the
 * lights show the intensities of the step before.
 */
#include "environment/GameTime.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace tv {

Ref<GameTime> GameTime::obj;
float GameTime::timeOfDay = 0;

TV_REGISTER_STATICS(GameTime, [] {
  GameTime::obj = {};
  GameTime::timeOfDay = 0;
});

namespace {
// Unclamped, on r, g, b; alpha 1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
}  // namespace

void GameTime::Awake() { obj = this; }

void GameTime::Start() {
  // The negated comparison also catches NaN, which fails every comparison; isfinite then rejects
  // infinity.
  if (!(dayCycleInMinutes > 0) || !std::isfinite(dayCycleInMinutes)) {
    // A day of no length makes every fraction of it undefined.
    Log::Warning("GameTime: dayCycleInMinutes " + std::to_string(dayCycleInMinutes) + " is not positive, using 1",
                 gameObject().name());
    dayCycleInMinutes = 1;
  }
  _tod = TimeOfDay::Idle;
  _dayCycleInSeconds = dayCycleInMinutes * 60.0f;
  RenderWorld* rw = RenderWorld::Of(*this);
  if (!rw || !rw->settings().skybox)
    Log::Warning("GameTime: no sky material in the render settings, the sky blends are not written",
                 gameObject().name());
  SetSkyFloat("_Blend", 0);
  // Converted in place, so a second run would scale them again. With a 15-minute day, 0.28 becomes
  // 0.28 × 900 = 252 s.
  dayStarts *= _dayCycleInSeconds;
  nightStarts *= _dayCycleInSeconds;
  BlendStep();
}

void GameTime::Update() {
  ApplyLighting();
  _timeOfDay = AdvanceTimeOfDay(_timeOfDay, time().deltaTime(), _dayCycleInSeconds);
  _tod = PhaseAt(_timeOfDay, nightStarts);
  // Idle means exactly nightStarts. DaylightAt gives 0 there, so the last intensities are kept
  // instead of going dark for one frame.
  if (_tod != TimeOfDay::Idle) BlendStep();
  const ClockReading clock = ReadClock(_timeOfDay, _dayCycleInSeconds);
  oclock = clock.oclock;
  oclockhours = clock.hours;
  oclockminutes = clock.minutes;
  oclockstring = clock.text;
  timeOfDay = _timeOfDay;
}

DayLighting GameTime::Lighting() const {
  const float i = lightIntensity, s = sunSetLightIntensity, r = sunRiseLightIntensity;
  DayLighting l;
  l.sunIntensity = sunLightNight + i * (sunLightDay - sunLightNight);
  // Night to day first, then sunset, then sunrise on top: a glow of 1 replaces whatever lies
  // beneath it.
  l.fog = Mix(Mix(Mix(fogColorNight, fogColorDay, i), fogColorSunSet, s), fogColorSunRise, r);
  l.ambient = Mix(Mix(Mix(ambLightNight, ambLightDay, i), ambLightSunSet, s), ambLightSunRise, r);
  l.reflectionIntensity = (l.ambient.r + l.ambient.g + l.ambient.b) * 0.333f;
  l.ambientEquator = l.ambient * 0.75f;
  l.ambientGround = l.ambient * 0.3f;
  // The red channel alone drives both weights: the default night ambient of 0.22 gives day 0.22
  // and night 0.78.
  l.dayWeight = l.ambient.r;
  l.nightWeight = Mathf::Clamp01(1.0f - l.ambient.r);
  return l;
}

void GameTime::ApplyLighting() {
  const DayLighting l = Lighting();
  if (sunLight)
    if (Light* light = sunLight->GetComponent<Light>()) light->intensity = l.sunIntensity;
  if (RenderWorld* rw = RenderWorld::Of(*this)) {
    RenderSettings& rs = rw->settings();
    rs.fogColor = l.fog;
    rs.ambientSkyColor = l.ambient;
    rs.ambientEquatorColor = l.ambientEquator;
    rs.ambientGroundColor = l.ambientGround;
    rs.reflectionIntensity = l.reflectionIntensity;
  }
  if (dayPP) dayPP->weight = l.dayWeight;
  if (nightPP) nightPP->weight = l.nightWeight;
}

void GameTime::BlendStep() {
  // The glow windows stay fractions of the day, unlike dayStarts and nightStarts.
  const float b = _timeOfDay / _dayCycleInSeconds;
  const float a = DaylightAt(_tod, _timeOfDay, dayStarts, nightStarts, _dayCycleInSeconds, skyboxBlendModifier);
  lightIntensity = a;
  SetSkyFloat("_Blend", a);
  sunSetLightIntensity = GlowAt(b, sunSetStart, sunSetEnd);
  SetSkyFloat("_Blend2", sunSetLightIntensity);
  sunRiseLightIntensity = GlowAt(b, sunRiseStart, sunRiseEnd);
  SetSkyFloat("_Blend3", sunRiseLightIntensity);
}

void GameTime::SetSkyFloat(const char* property, float value) {
  if (RenderWorld* rw = RenderWorld::Of(*this))
    if (rw->settings().skybox) rw->settings().skybox->SetFloat(property, value);
}

}  // namespace tv
