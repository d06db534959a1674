/*
 * Runs a sky dome through four phases with three endless coroutines that share counter, isPaused
 * and currentCycle. One advances the counter, one turns it into a blend factor for the material
 * and the light, and one alternates fading with holding and loads the next phase after each hold.
 * With the default durations each phase takes 20 s of fade and 10 s of hold, so a full round lasts
 * about 120 s.
 */
#include "environment/RealSky.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"

namespace tv {

namespace {
constexpr float kShortestFade = 0.01f;  // s; a fade of 0 would divide by zero
}

void RealSky::Awake() {
  // Written as a negation so that NaN is caught as well as zero and negative values.
  if (!(fadeDuration > 0)) {
    Log::Warning("RealSky: fadeDuration " + std::to_string(fadeDuration) + " is not positive, using " +
                     std::to_string(kShortestFade),
                 gameObject().name());
    fadeDuration = kShortestFade;
  }
  StartCoroutine(CountFade());
  StartCoroutine(Blend());
  StartCoroutine(SwapTextures());
  if (mainCamera) MakeSkyCamera();
}

void RealSky::MakeSkyCamera() {
  gameObject().layer(skyBoxLayer);
  SceneObject& o = scene().CreateObject("SkyboxCamera");
  Camera& cam = o.AddComponent<Camera>();
  // The lower depth draws the sky first. The main camera then clears depth only, which keeps the
  // sky's pixels as its background.
  cam.depth = -10;
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.cullingMask = Layers::Mask(skyBoxLayer);
  // The dome is large; the sky camera must see all of it.
  cam.farClipPlane = std::max(cam.farClipPlane, mainCamera->farClipPlane);
  cam.fieldOfView = mainCamera->fieldOfView;
  // Set once; afterwards only the rotation follows the main camera, so driving never brings the
  // dome nearer.
  o.transform().position(transform().position());
  skyCamera = &o;
  // Replaces the whole mask, so the main camera stops drawing every layer other than Default, not
  // just the dome's.
  mainCamera->cullingMask = Layers::Mask(Layers::Default);
  mainCamera->clearFlags = CameraClearFlags::Depth;
}

void RealSky::Start() {
  Material* m = DomeMaterial();
  if (!m) return;
  // currentCycle names the phase being faded in, which sits in slot 2 in both cases because the
  // blend starts at 0 and rises.
  if (timeOfDay == 1) {
    m->SetTexture("_Texture01", Pick(nightTime));
    m->SetTexture("_Texture02", Pick(sunRise));
    colour01 = nightTimeColour;
    colour02 = sunRiseColour;
    currentCycle = 0;
  } else if (timeOfDay == 0) {
    m->SetTexture("_Texture01", Pick(dayTime));
    m->SetTexture("_Texture02", Pick(sunSet));
    colour01 = dayTimeColour;
    colour02 = sunSetColour;
    currentCycle = 2;
  }
}

void RealSky::LateUpdate() {
  // After the camera rig has moved the main camera this frame.
  if (skyCamera && mainCamera) skyCamera->transform().rotation(mainCamera->transform().rotation());
}

float RealSky::HoldFor(int cycle) const {
  switch (cycle) {
    case 1:
      return dayDuration;
    case 3:
      return nightDuration;
    default:
      return sunRiseSetDuration;
  }
}

Coroutine RealSky::CountFade() {
  for (;;) {
    if (!isPaused) counter += time().deltaTime();
    co_await NextFrame{};
  }
}

Coroutine RealSky::Blend() {
  for (;;) {
    // The factor runs up and then down again. With a fade of 20 s, a counter of 10 gives 0.5, 20
    // gives 1, 30 gives 0.5 and 40 gives 0.
    const float b = Mathf::PingPong(counter, fadeDuration) / fadeDuration;
    if (Material* m = DomeMaterial()) m->SetFloat("_Blend", b);
    if (lightSource)
      if (Light* light = lightSource->GetComponent<Light>()) light->color = Color::Lerp(colour01, colour02, b);
    transform().Rotate(Vector3(0, skySpeed * time().deltaTime(), 0), false);
    co_await NextFrame{};
  }
}

Coroutine RealSky::SwapTextures() {
  for (;;) {
    co_await WaitForSeconds{fadeDuration};
    // Stops the counter, and so the blend, near one end of its swing while the phase holds; the
    // dome keeps turning.
    isPaused = true;
    co_await WaitForSeconds{HoldFor(currentCycle)};
    isPaused = false;
    LoadNextPhase();
    co_await NextFrame{};
  }
}

// Refills the slot that has just faded out, so the swap is not seen. After sunrise the blend is
// near 1 and slot 2 shows, so day goes into slot 1; after day it is near 0, so sunset goes into
// slot 2. Odd phases therefore use slot 1 and even ones slot 2, and the order must stay in step
// with the counter.
void RealSky::LoadNextPhase() {
  ++currentCycle;
  Material* m = DomeMaterial();
  switch (currentCycle) {
    case 1:
      if (m) m->SetTexture("_Texture01", Pick(dayTime));
      colour01 = dayTimeColour;
      break;
    case 2:
      if (m) m->SetTexture("_Texture02", Pick(sunSet));
      colour02 = sunSetColour;
      break;
    case 3:
      if (m) m->SetTexture("_Texture01", Pick(nightTime));
      colour01 = nightTimeColour;
      break;
    default:
      // Reached when the count passes 3, which wraps night round to sunrise.
      currentCycle = 0;
      if (m) m->SetTexture("_Texture02", Pick(sunRise));
      colour02 = sunRiseColour;
      break;
  }
}

TexturePtr RealSky::Pick(const std::vector<TexturePtr>& list) {
  if (list.empty()) {
    if (!std::exchange(warnedEmpty_, true))
      Log::Warning("RealSky: a phase has no textures, its slot is left empty", gameObject().name());
    return nullptr;
  }
  return list[static_cast<size_t>(random().Range(0, static_cast<int>(list.size())))];
}

Material* RealSky::DomeMaterial() {
  MeshRenderer* r = GetComponent<MeshRenderer>();
  return r ? r->material() : nullptr;
}

}  // namespace tv
