/*
 * In the traffic mode, a car past the limit has its z taken off this object's own z, so 1012 turns
 * a root at 0 into -1012.
 */
#include "roads/ObjectsToZero.h"

#include "run/RunLinks.h"

namespace tv {

void ObjectsToZero::Start() {
  if (Ref<SceneObject> c = RunLinks::SelectedCar()) selectedCar = c;
}

void ObjectsToZero::Update() {
  if (!selectedCar) return;
  carGlobalPosition = selectedCar->transform().position();
  const float z = carGlobalPosition.z;
  if (!NeedsRecentre(z, RunLinks::Mode())) return;
  Vector3 p = transform().position();
  transform().position({p.x, p.y, p.z - z});
}

}  // namespace tv
