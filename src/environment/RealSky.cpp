#include "environment/RealSky.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/math/Mathf.h"
#include "platform/base/math/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"

namespace tv {

namespace {
constexpr float kShortestFade = 0.01f;  // s; a fade of 0 would divide by zero
}

void RealSky::Awake() {
  if (!(fadeDuration > 0)) {
    Log::Warning("RealSky: fadeDuration " + std::to_string(fadeDuration) + " is not positive, using " +
                     std::to_string(kShortestFade),
                 gameObject().name());
    fadeDuration = kShortestFade;
  }
  StartCoroutine(CountFade());
  StartCoroutine(Blend());
  swap_ = StartCoroutine(SwapTextures(fadeDuration, -1));
  if (mainCamera) SetMainCamera(*mainCamera);
}

void RealSky::MakeSkyCamera() {
  gameObject().layer(skyBoxLayer);
  SceneObject& o = scene().CreateObject("SkyboxCamera");
  Camera& cam = o.AddComponent<Camera>();
  cam.depth = -10;
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.cullingMask = Layers::Mask(skyBoxLayer);
  cam.backdrop = true;  // the renderer may fill in only what the view leaves empty
  // The dome is large; the sky camera must see all of it.
  cam.farClipPlane = std::max(cam.farClipPlane, mainCamera->farClipPlane);
  o.transform().position(transform().position());
  skyCamera = &o;
}

void RealSky::SetMainCamera(Camera& camera) {
  mainCamera = &camera;
  if (!skyCamera) MakeSkyCamera();
  skyCamera->SetActive(true);
  if (auto* r = GetComponent<MeshRenderer>()) r->enabled(true);
  // Everything it drew but the dome: the player's car and the cockpit have layers of
  // their own.
  camera.cullingMask &= ~Layers::Mask(skyBoxLayer);
  camera.clearFlags = CameraClearFlags::Depth;
  FollowMainCamera();
}

void RealSky::ReleaseMainCamera(const Camera& camera) {
  if (mainCamera.get() != &camera) return;
  mainCamera.reset();
  // No view to draw the sky behind (the menus): no pass for nothing, and no other
  // camera draws the dome either.
  if (skyCamera) skyCamera->SetActive(false);
  if (auto* r = GetComponent<MeshRenderer>()) r->enabled(false);
}

void RealSky::Start() {
  if (startedAt_) return;
  Material* m = DomeMaterial();
  if (!m) return;
  if (timeOfDay == 1) {
    StartNightIntoSunrise();
  } else if (timeOfDay == 0) {
    m->SetTexture("_Texture01", Pick(dayTime));
    m->SetTexture("_Texture02", Pick(sunSet));
    colour01 = dayTimeColour;
    colour02 = sunSetColour;
    currentCycle = 2;
  }
}

void RealSky::StartNightIntoSunrise() {
  if (Material* m = DomeMaterial()) {
    m->SetTexture("_Texture01", Pick(nightTime));
    m->SetTexture("_Texture02", Pick(sunRise));
  }
  colour01 = nightTimeColour;
  colour02 = sunRiseColour;
  currentCycle = 0;
}

void RealSky::LateUpdate() {
  // After the camera rig has moved the main camera this frame.
  FollowMainCamera();
}

void RealSky::FollowMainCamera() {
  if (!skyCamera || !mainCamera) return;
  skyCamera->transform().rotation(mainCamera->transform().rotation());
  // The same view, or the dome's horizon would not meet the world's.
  if (Camera* cam = skyCamera->GetComponent<Camera>()) {
    cam->fieldOfView = mainCamera->fieldOfView;
    cam->rect = mainCamera->rect;
  }
}

float RealSky::CycleLength() const {
  return 4 * fadeDuration + 2 * sunRiseSetDuration + dayDuration + nightDuration;
}

void RealSky::StartAt(float seconds) {
  if (swap_) StopCoroutine(swap_);
  startedAt_ = true;
  StartNightIntoSunrise();
  counter = 0;
  isPaused = false;
  const float length = CycleLength();
  float t = length > 0 ? std::fmod(seconds, length) : 0;
  if (t < 0) t += length;
  // Phase by phase, as the swap would have gone: a fade, then the phase's hold.
  float fadeLeft = fadeDuration, holdLeft = -1;  // only rounding leaves them so
  for (int phase = 0; phase < 4; ++phase) {
    if (t < fadeDuration) {
      counter += t;
      fadeLeft = fadeDuration - t;
      break;
    }
    t -= fadeDuration;
    counter += fadeDuration;
    const float hold = HoldFor(currentCycle);
    if (t < hold) {
      isPaused = true;
      fadeLeft = 0;
      holdLeft = hold - t;
      break;
    }
    t -= hold;
    LoadNextPhase();
  }
  swap_ = StartCoroutine(SwapTextures(fadeLeft, holdLeft));
  ShowBlend();  // this frame's blend has been shown already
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

void RealSky::ShowBlend() {
  const float b = Mathf::PingPong(counter, fadeDuration) / fadeDuration;
  if (Material* m = DomeMaterial()) m->SetFloat("_Blend", b);
  if (lightSource)
    if (Light* light = lightSource->GetComponent<Light>()) light->color = Color::Lerp(colour01, colour02, b);
}

Coroutine RealSky::Blend() {
  for (;;) {
    ShowBlend();
    transform().Rotate(Vector3(0, skySpeed * time().deltaTime(), 0), false);
    co_await NextFrame{};
  }
}

Coroutine RealSky::SwapTextures(float fadeLeft, float holdLeft) {
  for (;;) {
    if (fadeLeft > 0) co_await WaitForSeconds{fadeLeft};
    isPaused = true;
    co_await WaitForSeconds{holdLeft < 0 ? HoldFor(currentCycle) : holdLeft};
    isPaused = false;
    LoadNextPhase();
    co_await NextFrame{};
    fadeLeft = fadeDuration;
    holdLeft = -1;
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
  return list[static_cast<size_t>(picks_.Range(0, static_cast<int>(list.size())))];
}

Material* RealSky::DomeMaterial() {
  MeshRenderer* r = GetComponent<MeshRenderer>();
  return r ? r->material() : nullptr;
}

}  // namespace tv
