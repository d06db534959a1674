/*
 * Each component here looks up the stored graphics level, the render world or the device name for
 * itself, so none waits for GameStart to apply a level. Two settle their state once at Start,
 * while EffectController checks again every frame.
 */
#include "flow/GraphicsDependents.h"

#include "flow/GraphicsLevel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "run/SettingKeys.h"

namespace tv {

// Read when woken, so a run starter woken in the same frame (the restart path) finds it.
void getdevicevideoname::Awake() { Read(); }
void getdevicevideoname::Start() { Read(); }

void getdevicevideoname::Read() {
  const RenderWorld* rw = RenderWorld::Of(*this);
  // The word "none" is not empty, so a GameStart that has copied it does not ask for the name
  // again.
  graphicsname = rw ? rw->deviceName : "none";
}

void graphics_level_enable::Start() {
  graphics = StoredGraphicsLevel(prefs());
  const bool destroy = (graphics == 0 && destroyOnLow) || (graphics == 1 && destroyOnMiddle) ||
                       (graphics == 2 && destroyOnHigh);
  if (destroy) scene().Destroy(gameObject());
}

void PPGraphicsLevelDepended::Start() {
  graphics = StoredGraphicsLevel(prefs());
  // No return here: the profile is still chosen below, ready if the object is switched on later.
  if (Read(prefs(), setting::LightingEffects) == 0) gameObject().SetActive(false);
  auto* volume = GetComponent<PostProcessVolume>();
  if (!volume) return;
  if ((graphics == 0 || graphics == 1) && LQPP) volume->profile = *LQPP;
  if (graphics == 2 && HQPP) volume->profile = *HQPP;
}

void EffectController::Update() {
  RenderWorld* rw = RenderWorld::Of(*this);
  // Without a render world the effects are switched off.
  const bool on = rw && rw->quality().level > 2;
  for (Ref<Component>* e : {&generate2dReflection, &glowEffect, &motionBlur, &colorCorrection})
    if (*e) (*e)->enabled(on);
}

void LevelLoad::OnEnable() { AudioListener::SetVolume(engine(), 0); }

}  // namespace tv
