// A switched-off run controller that points at a given car: what road, traffic and
// environment components find through RunLinks during a run.
#pragma once

#include "platform/core/Scene.h"
#include "scoring/selectedgamecar.h"

namespace tv::test {

inline selectedgamecar& UseAsPlayerCar(Scene& scene, SceneObject& car) {
  SceneObject& holder = scene.CreateObject("RunController", nullptr, false);
  auto& rc = holder.AddComponent<selectedgamecar>();
  rc.selectedCar = car;
  // Switched off, so it never wakes: set its instances by hand.
  selectedgamecar::obj = rc;
  PlayerRun::current = rc;
  return rc;
}

}  // namespace tv::test
