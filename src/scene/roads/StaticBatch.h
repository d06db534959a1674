// Static props of one object gathered into one mesh per material, so a road module's
// posts, fences, windows and signs cost a handful of draws instead of hundreds of
// objects. The meshes are copied, moved and turned as they are added; Build hangs
// one child per material under the parent.
//
//   StaticBatch batch;
//   batch.AddBox({4, 0.6f, z}, {0.12f, 1.2f, 0.12f}, wood);
//   batch.Add(*Meshes::Cylinder(0.3f, 2), bark, {x, 1, z}, {1, 1, 1}, 30);
//   batch.Build(module, "Fence");
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

class StaticBatch {
 public:
  // Every sub-mesh of `mesh`, scaled, turned `yawDegrees` about y and moved to `at`.
  void Add(const Mesh& mesh, const MaterialPtr& material, Vector3 at, Vector3 scale = Vector3::one(),
           float yawDegrees = 0);
  // The same, its vertices tinted: many shades of one material stay one draw.
  void AddTinted(const Mesh& mesh, const MaterialPtr& material, Color tint, Vector3 at, Vector3 scale = Vector3::one(),
                 float yawDegrees = 0);
  // A box of `size` centred at `at`.
  void AddBox(Vector3 at, Vector3 size, const MaterialPtr& material, float yawDegrees = 0);
  // A flat rectangle facing up, `width` across x and `length` along z, its uv in metres
  // divided by `uvScale` (so a tiling texture keeps its size).
  void AddFlat(Vector3 centre, float width, float length, const MaterialPtr& material, float uvScale = 1);

  // One child named `name` per material under `parent`; nothing for an empty batch.
  // Returns how many children were made.
  int Build(SceneObject& parent, const std::string& name, bool castShadows = true);

  size_t vertexCount() const;
  // What has been gathered for `material` so far, or null.
  const Mesh* MeshOf(const MaterialPtr& material) const;
  bool empty() const { return parts_.empty(); }

 private:
  Mesh& MeshFor(const MaterialPtr& material);
  struct Part {
    MaterialPtr material;
    MeshPtr mesh;
  };
  std::vector<Part> parts_;
};

}  // namespace tv::scene
