// A player car's body from its box and proportions: a subdivided lower body with a
// sloping hood and boot lid, a roof drawn in at the sides and ends, the cabin's dark
// inside and the glass band around it. All in the car's space (x right, y up, z forward).
#pragma once

#include "platform/render/Mesh.h"
#include "scene/cars/PlayerCarData.h"

namespace tv::scene {

struct CarBodyMeshes {
  MeshPtr body;    // lower body and roof, painted; fine enough to dent
  MeshPtr cabin;   // the cabin's inside, seen through the glass
  MeshPtr glass;   // windscreen, side and rear windows as one band
  float bottomY = 0;  // m, the underside
  float waistY = 0;   // m, the top of the lower body (window line)
  float roofY = 0;    // m, the top of the roof
  float cabinFrontZ = 0, cabinRearZ = 0;  // m, where the cabin starts and ends at the window line
};

// `size` is the body box (width, height, length); `bottomY` the underside in car space.
CarBodyMeshes BuildCarBody(Vector3 size, const BodyShape& shape, float bottomY);

}  // namespace tv::scene
