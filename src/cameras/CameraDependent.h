// Two sets of a car's parts, one seen only from the driver's seat (cabin trim,
// windscreen frame, dashboard) and one seen only from outside (the body shell, which
// would otherwise close in the driver's view). It swaps them whenever the view goes
// inside or out, once the run has started.
//
// Whoever builds a part of the car adds it to the right set:
//
//   CameraDependent::For(car).AddInterior(cabinFrame);     // an object
//   CameraDependent::For(car).AddExterior(bodyRenderer);   // or just its renderer
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class MeshRenderer;

class CameraDependent : public Component {
 public:
  void Update() override;

  // The car's sets, added to it on first use.
  static CameraDependent& For(SceneObject& car);
  void AddInterior(SceneObject& o) { gameObjectsForInteriorCamera.emplace_back(o); }
  void AddExterior(SceneObject& o) { gameObjectsForExternalCamera.emplace_back(o); }
  void AddInterior(MeshRenderer& r) { rendererForInteriorCamera.emplace_back(r); }
  void AddExterior(MeshRenderer& r) { rendererForExternalCamera.emplace_back(r); }

  std::vector<Ref<SceneObject>> gameObjectsForInteriorCamera, gameObjectsForExternalCamera;  // scene
  std::vector<Ref<MeshRenderer>> rendererForInteriorCamera, rendererForExternalCamera;       // scene
  bool onStart = false;        // applied at least once
  bool lastCondition = false;  // true when the inside set was last applied
};

}  // namespace tv
