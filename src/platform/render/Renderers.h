// The mesh of an object and how it is drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tv {

class MeshFilter : public Component {
 public:
  // The shared mesh; mesh() gives this object its own copy first, so writing
  // vertices (dents) never changes other objects.
  MeshPtr sharedMesh;
  Mesh& mesh();

 private:
  bool ownsMesh_ = false;
};

class MeshRenderer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // One material per sub-mesh; shared with other renderers.
  std::vector<MaterialPtr> sharedMaterials;
  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void sharedMaterial(MaterialPtr m);
  // This renderer's own instances (copied from the shared ones on first use).
  std::vector<MaterialPtr>& materials();
  Material* material();

  void SetPropertyBlock(const PropertyBlock& block, int materialIndex = -1);
  void GetPropertyBlock(PropertyBlock& out, int materialIndex = -1) const;
  // Property block for a slot: the slot's own, else the whole-renderer one, else null.
  const PropertyBlock* propertyBlockFor(int materialIndex) const;

  bool castShadows = true;
  bool receiveShadows = true;
  // World bounds of the mesh (empty bounds without a mesh).
  Bounds bounds() const;

 private:
  bool instanced_ = false;
  PropertyBlock wholeBlock_;
  bool hasWholeBlock_ = false;
  std::vector<std::pair<int, PropertyBlock>> slotBlocks_;
};

}  // namespace tv
