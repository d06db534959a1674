// A template object: a factory that builds one copy of a scene object (a road module,
// a transition trigger, a traffic slot, a car variant). Copies are built inactive so
// the caller can place them and fill their fields before they wake.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Scene.h"

namespace tv {

struct ObjectTemplate {
  std::string name;  // name the copy starts with
  Vector3 localPosition;     // the template root's own pose, for copies placed under a parent
  Vector3 localEulerAngles;  // degrees
  // Builds the copy's content under `root` (already created, inactive, named `name`).
  std::function<void(SceneObject& root)> build;
};
using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

// A copy at a world pose, under `parent` (world pose kept), left inactive.
SceneObject& InstantiateInactive(const ObjectTemplate& t, Scene& scene, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
// The same, switched on.
SceneObject& Instantiate(const ObjectTemplate& t, Scene& scene, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

}  // namespace tv
