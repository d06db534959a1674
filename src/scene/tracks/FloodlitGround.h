// The light that floodlights leave on flat ground at night, baked once into the alpha
// of a sheet laid over it: brightest under each lamp, a dim spill between them.
#pragma once

#include <vector>

#include "platform/base/math/Vector.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

struct FloodlitGroundLook {
  float size = 100;     // m, side of the square sheet, centred on its parent
  float reach = 30;     // m, radius of each lamp's pool
  float spill = 0.12f;  // alpha everywhere, the lamps' light all over the ground
  float pool = 0.5f;    // alpha added straight under a lamp
};

// A child of `parent` at y = `height`, shown only at night; `lamps` are the lamps'
// heads in the parent's space (their height is ignored).
SceneObject& BuildFloodlitGround(SceneObject& parent, const std::vector<Vector3>& lamps, float height,
                                 const FloodlitGroundLook& look = {});

}  // namespace tv::scene
