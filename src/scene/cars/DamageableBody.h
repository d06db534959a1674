// A car body built to be damaged: the shell that dents, glass panes and lamp
// clusters that shatter, and doors, bonnet and bumpers on hinge objects that can
// come loose, with mirrors and number plates riding on them. The player's car and
// the crashed version of every traffic car are built by it; the caller hands the
// lists to its damage component and dresses the lamps with lights.
#pragma once

#include <vector>

#include "damage/DetachablePart.h"
#include "damage/ShatterPart.h"
#include "platform/render/Material.h"
#include "scene/cars/CarBodyMesh.h"

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

struct DamageableMaterials {
  MaterialPtr paint;        // the shell, doors, bonnet, mirrors
  MaterialPtr opening;      // what a lost door or bonnet leaves: the dark inside
  MaterialPtr interior;     // the cabin's inside
  MaterialPtr windows;      // glass
  MaterialPtr brokenGlass;  // crazed glass
  MaterialPtr trim;         // bumpers and grille
  MaterialPtr plate;        // number plates
  MaterialPtr headLamp, tailLamp, brokenLamp;
  MaterialPtr headliner;    // under the roof, seen from the seats; the interior's when empty
};

struct DamageableBody {
  SceneObject* shell = nullptr;
  SceneObject* headL = nullptr, *headR = nullptr, *tailL = nullptr, *tailR = nullptr;  // lamp clusters
  std::vector<Ref<MeshFilter>> deformMeshes;      // the shell first, then glass and lamps
  std::vector<Ref<SceneObject>> displaceParts;    // skins, mirrors and plates of the loose parts
  std::vector<Ref<SceneObject>> detachables;      // the hinge objects themselves
  std::vector<MeshRenderer*> paintRenderers;      // renderers whose slot 0 is the paint
};

// Everything is made under `parent` on `layer`.
DamageableBody BuildDamageableBody(Scene& scene, Transform& parent, const CarBodyMeshes& body,
                                   const DamageableMaterials& materials, int layer);

}  // namespace tv::scene
