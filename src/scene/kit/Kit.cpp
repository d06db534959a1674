/*
 * Creates named objects under a parent transform and adds the mesh filter and renderer that draw
 * them, handing back references so that the caller can go on adjusting the result.
 */
#include "scene/kit/Kit.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv::kit {

SceneObject& Piece(Scene& scene, int layer, Transform& parent, std::string name, Vector3 local) {
  SceneObject& o = scene.CreateObject(std::move(name), &parent);
  // Child has no such step, so its object keeps the layer CreateObject gave it.
  o.layer(layer);
  o.transform().localPosition(local);
  return o;
}

SceneObject& Child(SceneObject& parent, std::string name, Vector3 local) {
  SceneObject& o = parent.scene().CreateObject(std::move(name), &parent.transform());
  o.transform().localPosition(local);
  return o;
}

MeshRenderer& Draw(SceneObject& o, MeshPtr mesh, const MaterialPtr& material) {
  // Filter and renderer are added without looking for existing ones, so call this once per object.
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  auto& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterial(material);
  return r;
}

MeshRenderer& DrawUnshadowed(SceneObject& o, MeshPtr mesh, const MaterialPtr& material) {
  MeshRenderer& r = Draw(o, std::move(mesh), material);
  r.castShadows = false;
  return r;
}

MeshRenderer& DrawMaterials(SceneObject& o, MeshPtr mesh, std::vector<MaterialPtr> materials) {
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  auto& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterials = std::move(materials);
  return r;
}

}  // namespace tv::kit
