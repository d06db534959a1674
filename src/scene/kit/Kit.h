// The few calls every scene builder makes to put an object together: a named child on
// a render layer at a local position, and a mesh drawn with its material(s).
//
//   SceneObject& dial = kit::Piece(s, Layers::PlayerCar, dash.transform(), "Dial", {0, 0.1f, 0});
//   kit::Draw(dial, Meshes::Box({0.4f, 0.002f, 0.12f}), gauges);
//   kit::DrawUnshadowed(glass, Meshes::Box({0.1f, 0.08f, 0.08f}), indicatorGlass);
#pragma once

#include <string>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tv {
class MeshRenderer;
class Scene;
class SceneObject;
class Transform;
}  // namespace tv

namespace tv::kit {

// A child of parent on layer, at local (the parent's origin by default).
SceneObject& Piece(Scene& scene, int layer, Transform& parent, std::string name, Vector3 local = Vector3::zero());
// A child of parent on the default layer.
SceneObject& Child(SceneObject& parent, std::string name, Vector3 local = Vector3::zero());
// Draws mesh on o with one material, casting shadows; or without them.
MeshRenderer& Draw(SceneObject& o, MeshPtr mesh, const MaterialPtr& material);
MeshRenderer& DrawUnshadowed(SceneObject& o, MeshPtr mesh, const MaterialPtr& material);
// Draws mesh on o with one material per submesh.
MeshRenderer& DrawMaterials(SceneObject& o, MeshPtr mesh, std::vector<MaterialPtr> materials);

}  // namespace tv::kit
