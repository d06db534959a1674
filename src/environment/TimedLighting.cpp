/*
 * Listens for the morning message only while enabled, and switches this object's light off when
 * the message carries true and on when it carries false.
 */
#include "environment/TimedLighting.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace tv {

void TimedLighting::OnEnable() { Messenger<bool>::AddListener(kMorningTime, handler()); }

void TimedLighting::OnDisable() { Messenger<bool>::RemoveListener(kMorningTime, handler()); }

void TimedLighting::OnMorningTime(bool morning) {
  if (Light* light = GetComponent<Light>())
    light->enabled(!morning);
  else
    Log::Warning("TimedLighting: no light on this object", gameObject().name());
}

}  // namespace tv
