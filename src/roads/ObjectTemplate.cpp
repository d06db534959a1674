/*
 * Creates scene objects from templates; Instantiate is InstantiateInactive followed by activation.
 */
#include "roads/ObjectTemplate.h"

namespace tv {

SceneObject& InstantiateInactive(const ObjectTemplate& t, Scene& scene, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
  SceneObject& o = scene.CreateObject(t.name, nullptr, false);
  o.transform().SetPositionAndRotation(position, rotation);
  // The build function runs on an object that is already placed but still inactive and without its
  // parent.
  if (t.build) t.build(o);
  if (parent) o.transform().SetParent(parent, true);
  return o;
}

SceneObject& Instantiate(const ObjectTemplate& t, Scene& scene, Vector3 position, Quaternion rotation,
                         Transform* parent) {
  SceneObject& o = InstantiateInactive(t, scene, position, rotation, parent);
  // Activated last, once building and parenting are done.
  o.SetActive(true);
  return o;
}

}  // namespace tv
