// The look of a world's road: its asphalt, painted lines and what lies beside the
// tarmac (gravel, a grass verge or a kerbed sidewalk). One RoadSurface is made per
// world and shared by every copy of its modules; DressRoadSurface lays it on a copy
// of the traffic world's plain module.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scene/roads/RoadMarkings.h"
#include "scene/roads/SurfaceTextures.h"
#include "scene/traffic/TrafficData.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

enum class ShoulderKind { None, Gravel, Grass, Sidewalk };

struct RoadLookData {
  AsphaltLook asphalt;
  MarkingStyle markings;
  ShoulderKind shoulder = ShoulderKind::Gravel;
  float shoulderWidth = 2;                  // m beyond the tarmac's edge (sidewalk: beyond the kerb), 0..20
  Color shoulderColor{0.46f, 0.44f, 0.4f};  // gravel, verge or gutter; the sidewalk's paving
};

struct RoadSurface {
  RoadLookData look;
  MaterialPtr tarmac;     // the asphalt texture, near and middle detail
  MaterialPtr tarmacFar;  // its mean colour, for the far detail level
  MaterialPtr paint, yellow, shoulder, paving;
  MeshPtr lods[3];        // the module's tarmac at three details, uv in tiles
  std::vector<MarkingLine> lines;
  float tile = 0;                // m of road per texture tile along it
  std::vector<float> wheelLanes; // x of the lanes whose wheel tracks the asphalt shows
};

std::shared_ptr<const RoadSurface> MakeRoadSurface(const RoadLookData& look, const RoadData& road,
                                                   const std::vector<LaneData>& lanes);

// Lays the asphalt on a module copy's "LOD0".."LOD2" tarmac and adds its lines and
// shoulders. The module is centred at its root, `road.moduleLength` along z. The
// textures are painted when the first module is dressed, so a world that is never
// driven costs nothing at start.
void DressRoadSurface(SceneObject& module, const RoadSurface& surface, const RoadData& road);

}  // namespace tv::scene
