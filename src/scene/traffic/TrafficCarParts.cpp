/*
 * Gives a traffic car a rack and a spoiler as box children and registers them with
 * TrafficRandomElements as alternatives, together with an empty choice.
 */
#include "scene/traffic/TrafficCarParts.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "traffic/TrafficRandomElements.h"

namespace tv::scene {

namespace {
SceneObject& Part(SceneObject& car, const char* name, Vector3 at, Vector3 size, const MaterialPtr& m) {
  SceneObject& o = car.scene().CreateObject(name, &car.transform());
  o.transform().localPosition(at);
  o.AddComponent<MeshFilter>().sharedMesh = Meshes::Box(size);
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
  return o;
}
}  // namespace

void AddTrafficCarParts(SceneObject& car, Vector3 size, const MaterialPtr& trim) {
  auto& parts = car.AddComponent<TrafficRandomElements>();
  // On a 1.45 m high body the rack is centred at 1.50 m, so its underside clears the roof by 1 cm.
  SceneObject& rack = Part(car, "RoofRack", {0, size.y + 0.05f, 0}, {size.x * 0.7f, 0.08f, size.z * 0.35f}, trim);
  // BuildCar finds this child by its name to move it, so rename both together.
  SceneObject& spoiler = Part(car, "Spoiler", {0, size.y * 0.8f, -size.z * 0.5f + 0.1f}, {size.x * 0.8f, 0.06f, 0.25f}, trim);
  // An empty group: plain cars are as likely as either.
  parts.randomEmelents = {{{rack}}, {{spoiler}}, {}};
}

}  // namespace tv::scene
