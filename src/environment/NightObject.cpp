#include "environment/NightObject.h"

#include <utility>

#include "environment/GameTime.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv {

void NightObject::Update() {
  if (IsNight(GameTime::timeOfDay)) {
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
  if (MeshRenderer* r = GetComponent<MeshRenderer>())
    r->enabled(on);
  else if (!std::exchange(warned_, true))
    Log::Warning("NightObject: no renderer on this object", gameObject().name());
}

}  // namespace tv
