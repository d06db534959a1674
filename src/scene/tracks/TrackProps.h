// Roadside scenery of the track worlds: the ground beside a road module, street
// lamps and the props of a module variant (blocks with lit windows and shop fronts,
// towers, trees and conifers, hills, fields, hedges, fences, road signs, open fields).
// Everything is placed relative to the module's root and gathered into a few merged
// meshes; the small pieces hide beyond `kDetailDistance` from the car.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "scene/tracks/TrackData.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

// m from the car to a module's middle beyond which its small props are not drawn.
inline constexpr float kDetailDistance = 160;

// Materials shared by every copy of one world's modules.
struct PropMaterials {
  MaterialPtr ground, building[3], roof, trunk, hill, hedge, field[3], signBoard, signPaint, post, markerPost, reflector,
      straw, awning[3], marking, darkGlass;
  // Trees: one bark and one foliage material, their shades in the vertices.
  MaterialPtr bark, foliage;
  Color trunkTint, birchTint, crownTint[3], needleTint[2];
  Color lampGlow{1, 0.72f, 0.38f, 1};
};
std::shared_ptr<const PropMaterials> MakePropMaterials(const TrackLookData& look);

// Adds to a module copy (centred at its root, `length` along z) the ground on both
// sides beyond the barriers, lamps and props. Randomness from the engine's random.
void AddModuleScenery(SceneObject& module, const ModuleLookData& look, const RoadData& road,
                      const PropMaterials& materials);

// A flat-coloured box or cylinder under `parent` at a local position.
SceneObject& PropBox(SceneObject& parent, const std::string& name, Vector3 local, Vector3 size, MaterialPtr m);
MaterialPtr FlatMaterial(const std::string& name, Color c);
// Deep blue water with ripples tiled every kWaterTile m; the sky shows in it towards
// the horizon and the sun as a sharp glint.
MaterialPtr WaterMaterial();

}  // namespace tv::scene
