/*
 * Switches the headlights and blinks the indicators from static state that the light buttons write
 * and other lights read. Update advances the blink clock and refreshes the indicator lamps when
 * the status or blink level has changed. LateUpdate carries out a requested headlight toggle,
 * then, during a run, the switch due to the time of day. Both go through EnableLights and
 * DisableLights, which keep nightLight in step and tell the headlight button to repaint.
 */
#include "car/lights/PlayerLight.h"

#include "car/lights/BrakeLights.h"
#include "car/lights/LightButtons.h"
#include "environment/GameTime.h"
#include "run/RunLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"

namespace tv {

int PlayerLight::indicatorStatus = 0;

TV_REGISTER_STATICS(PlayerLight, [] {
  PlayerLight::nightLight = false;
  PlayerLight::changeLight = false;
  PlayerLight::indicatorStatus = 0;
});

namespace {

// The headlight glass lit in colour `c`: lamp shaders take a colour and an intensity,
// plain ones an emission colour.
void LightGlass(Material& glass, Color c) {
  if (glass.HasProperty("_Intensity")) {
    glass.SetColor("_Color", c);
    glass.SetFloat("_Intensity", 1);
  } else {
    glass.SetColor("_EmissionColor", c);
  }
}

void SetBrightness(const Ref<LensFlare>& f, float b) {
  if (f) f->brightness = b;
}

void Show(const Ref<MeshRenderer>& r, bool on) {
  if (r) r->enabled(on);
}

}  // namespace

std::vector<Ref<Light>>& PlayerLight::Beams() {
  // The list is filled only while empty, so lights assigned beforehand are kept and later calls
  // add no duplicates.
  if (playerHighlight.empty() && highlight)
    for (Light* l : highlight->GetComponentsInChildren<Light>(true)) playerHighlight.emplace_back(*l);
  return playerHighlight;
}

// For a chosen colour within 0 to 1, the average with white keeps each channel at 0.5 or more, so
// even black gives a mid-grey light.
Color PlayerLight::HeadlightColor() const { return CombineColors({Color::white(), headLightsColorCorrector}); }

void PlayerLight::OnEnable() {
  Beams();
  const float tod = GameTime::timeOfDay;
  // Anything but daylight in a started run with an active starter gets lit lamps, including the
  // exact times 300 and 700, where HeadlightsDaytime is false.
  if (HeadlightsDaytime(tod) && RunLinks::Started() && RunStarter::current->gameObject().activeInHierarchy()) {
    DisableLights();
  } else {
    EnableLights();
    nightLight = false;  // lit, but the flag reads false until the next switch
  }
}

// The beams get their intensity here but not their colour, which ModifyHeadlightColor sets; the
// glass and front flares get both.
void PlayerLight::EnableLights() {
  const Color c = HeadlightColor();
  for (auto& l : Beams())
    if (l) l->intensity = beamIntensity;
  if (headlightMaterial) LightGlass(*headlightMaterial, c);
  if (speedometerMaterial) ApplyLevel(*speedometerMaterial, 1);
  for (auto& f : frontLenses)
    if (f) {
      f->color = c;
      f->brightness = lightBrightness;
    }
  nightLight = true;
  // Raised here rather than by the caller, so the button also follows switches made by the time of
  // day.
  HeadlightButton::headlighUpdate = true;
}

void PlayerLight::DisableLights() {
  // The beams are dimmed to zero rather than disabled, and keep their colour for the next
  // switch-on.
  for (auto& l : Beams())
    if (l) l->intensity = 0;
  if (headlightMaterial) {
    if (headlightMaterial->HasProperty("_Intensity")) {
      headlightMaterial->SetColor("_Color", Color::white());
      headlightMaterial->SetFloat("_Intensity", 0);
    } else {
      headlightMaterial->SetColor("_EmissionColor", Color::clear());
    }
  }
  if (speedometerMaterial) ApplyLevel(*speedometerMaterial, 0);
  for (auto& f : frontLenses) SetBrightness(f, 0);
  nightLight = false;
  HeadlightButton::headlighUpdate = true;
}

void PlayerLight::ModifyHeadlightColor() {
  const Color c = HeadlightColor();
  for (auto& l : Beams())
    if (l) l->color = c;
  if (headlightMaterial) LightGlass(*headlightMaterial, c);
  for (auto& f : frontLenses)
    if (f) f->color = c;
}

void PlayerLight::LateUpdate() {
  // Handled before the check for a started run, so the button works outside a run too. If a day or
  // night switch falls in the same frame, it comes second and decides.
  if (changeLight) {
    if (nightLight)
      DisableLights();
    else
      EnableLights();
    changeLight = false;
  }
  if (!RunLinks::Started()) return;
  const float tod = GameTime::timeOfDay;
  // The two latches make each switch happen once per crossing, which leaves the button in charge
  // in between: lights turned on by hand at 400 stay on until the time passes 700. Both start
  // false, so a run's first frames apply whichever half of the day it is.
  if (HeadlightsDaytime(tod) && !onceDay) {
    DisableLights();
    onceDay = true;
    onceNight = false;
  } else if (HeadlightsNighttime(tod) && !onceNight) {
    EnableLights();
    onceNight = true;
    onceDay = false;
  }
}

void PlayerLight::Update() {
  // The clock runs even with no indicator on, so a newly chosen one joins the blink wherever it
  // stands.
  const bool flipped = StepBlink(blink, time().time);
  if (flipped && indicatorStatus != kIndicatorsOff && RunLinks::Started() && tickSource && indicatorTick)
    tickSource->PlayOneShot(indicatorTick, blink.indicatorBoolValue ? 1.0f : 0.7f);
  // Comparing the status as well lets a click show at once instead of at the next flip. The start
  // of a run is not compared, so it reaches the lamps with the next change of level.
  if (indicatorStatus == lastIndicatorStatus && blink.indicatorValue == lastIndicatorValue) return;
  RefreshIndicators();
}

void PlayerLight::RefreshIndicators() {
  const IndicatorLamps l = LampsFor(indicatorStatus, RunLinks::Started(), blink.indicatorValue);
  SetBrightness(FrontLeft, l.left);
  SetBrightness(BackLeft, l.left);
  SetBrightness(FrontRight, l.right);
  SetBrightness(BackRight, l.right);
  Show(LeftIndicator, l.leftLamp);
  Show(RightIndicator, l.rightLamp);
  Show(WarningIndicator, l.warningLamp);
  // Records what the lamps now show; without this Update would refresh them on every frame after
  // the first change.
  lastIndicatorStatus = indicatorStatus;
  lastIndicatorValue = blink.indicatorValue;
}

}  // namespace tv
