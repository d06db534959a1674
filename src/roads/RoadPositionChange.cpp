#include "roads/RoadPositionChange.h"

#include "run/RunLinks.h"

namespace tv {

void RoadPositionChange::Start() {
  if (Ref<SceneObject> c = RunLinks::SelectedCar()) car = c;
}

void RoadPositionChange::Update() {
  if (!car || !startPoint) return;
  const float d = Vector3::Distance(startPoint->transform().position(), car->transform().position());
  curentDistance = d;
  if (d >= distanceToChange) changePosition = true;
  if (!changePosition) return;
  // The step takes the car's side of the start point: a car that has reversed past it
  // would otherwise be carried further back with every step, without end.
  const bool behind = car->transform().position().z < startPoint->transform().position().z;
  positionZ += behind ? d : -d;
  if (targetObject) {
    Vector3 p = targetObject->transform().position();
    targetObject->transform().position({p.x, p.y, positionZ});
  }
  changePosition = false;
}

}  // namespace tv
