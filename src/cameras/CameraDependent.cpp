#include "cameras/CameraDependent.h"

#include "cameras/CameraNguiButton.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "run/RunLinks.h"

namespace tv {

namespace {
void SetAll(std::vector<Ref<SceneObject>>& objects, bool on) {
  for (Ref<SceneObject>& o : objects) SetActiveIfAlive(o, on);
}
void EnableAll(std::vector<Ref<MeshRenderer>>& renderers, bool on) {
  for (Ref<MeshRenderer>& r : renderers)
    if (r) r->enabled(on);
}
}  // namespace

CameraDependent& CameraDependent::For(SceneObject& car) {
  if (auto* d = car.GetComponent<CameraDependent>()) return *d;
  return car.AddComponent<CameraDependent>();
}

void CameraDependent::Update() {
  // Before the run starts (the car on show in the garage) it is always seen from
  // outside. What was applied is remembered, not the view flag alone: the view is
  // chosen in the same frames as the run starts, and the flag survives the scene
  // reload, so a start that follows the flag would leave the car in the wrong set.
  const bool inside = CameraNguiButton::interiorCamera && RunLinks::Started();
  if (onStart && inside == lastCondition) return;
  SetAll(gameObjectsForInteriorCamera, inside);
  SetAll(gameObjectsForExternalCamera, !inside);
  EnableAll(rendererForInteriorCamera, inside);
  EnableAll(rendererForExternalCamera, !inside);
  onStart = true;
  lastCondition = inside;
}

}  // namespace tv
