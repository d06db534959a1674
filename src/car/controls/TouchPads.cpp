#include "car/controls/TouchPads.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace tv {

void TouchPads::Apply() {
  const bool shown = input().lastDevice() != InputDevice::KeysOrPad;
  if (applied_ && shown == shown_) return;
  applied_ = true;
  shown_ = shown;
  for (const Ref<SceneObject>& pad : pads) {
    if (!pad) continue;
    CanvasGroup* group = pad->GetComponent<CanvasGroup>();
    if (!group) group = &pad->AddComponent<CanvasGroup>();
    // Faded only: the first touch on a hidden pad works it at once (and brings them back).
    group->alpha = shown ? 1.0f : 0.0f;
  }
}

}  // namespace tv
