/*
 * Polls the clock every frame but touches the renderer and glows only when day and night change,
 * using two flags to remember which state was applied last.
 */
#include "environment/NightObject.h"

#include <utility>
#include <vector>

#include "environment/GameTime.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"

namespace tv {

void NightObject::Update() {
  if (IsNight(GameTime::timeOfDay)) {
    // Both flags start false, so the first frame applies its state whichever it is.
    if (night) return;
    Show(true);
    night = true;
    day = false;
  } else {
    if (day) return;
    Show(false);
    day = true;
    night = false;
  }
}

void NightObject::Show(bool on) {
  MeshRenderer* r = GetComponent<MeshRenderer>();
  if (r) r->enabled(on);
  const std::vector<LensFlare*> glows = gameObject().GetComponentsInChildren<LensFlare>(true);
  for (LensFlare* f : glows) f->enabled(on);
  if (!r && glows.empty() && !std::exchange(warned_, true))
    Log::Warning("NightObject: no renderer or glow on this object", gameObject().name());
}

}  // namespace tv
