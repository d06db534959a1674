// A car's body cut from its lofts: the painted shell, the cabin's inside, and the
// parts that break or come off (glass, lamp clusters, doors, bonnet, bumpers,
// mirrors) with the grille and number plates, each in its own space so it can sit
// on an object of its own. Also the cheap whole-car meshes for distant traffic.
#pragma once

#include "platform/render/Mesh.h"
#include "scene/cars/CarLoft.h"

namespace tv::scene {

// A mesh in its own space and where its origin sits in car space.
struct CarPart {
  MeshPtr mesh;
  Vector3 at;
};

struct CarBodyMeshes {
  MeshPtr body;   // sub-mesh 0 painted shell; 1 the dark openings under the doors and bonnet
  MeshPtr cabin;  // the inside, facing in: sub-mesh 0 the floor tub, 1 the roof lining
  CarPart windscreen, rearWindow, windowL, windowR;
  CarPart doorL, doorR;        // door skins; `at` is the hinge at the door's front edge
  CarPart bonnet;              // `at` is the hinge at its rear edge
  CarPart bumperF, bumperR;
  CarPart headL, headR, tailL, tailR;  // lamp clusters
  CarPart grille, plateF, plateR;
  CarPart mirrorL, mirrorR;    // housings, placed on the doors
  LoftProfile profile;
  float bottomY = 0;  // m, the underside
  float waistY = 0;   // m, the window line
  float roofY = 0;    // m, the top of the roof
  float cabinFrontZ = 0, cabinRearZ = 0;  // m, where the glasshouse starts and ends at the window line
};

CarBodyMeshes BuildCarBody(const LoftInput& in);

// One mesh for a traffic car seen from afar: sub-mesh 0 grille, bumpers and lamps
// (dark trim), 1 paint, 2 glass. Level 0 is the near version, 2 the coarsest.
MeshPtr BuildCarLod(const LoftInput& in, int level);

// The lamp clusters as one mesh over the body, a slot each: 0 headlights, 1 left
// indicators, 2 right indicators, 3 stop lamps.
MeshPtr BuildLampSet(const LoftInput& in);

// A tyre with rounded shoulders and sidewalls, turning about x, and a dished rim
// with spokes for it.
MeshPtr BuildTyre(float radius, float width, int segments = 28);
MeshPtr BuildRim(float radius, float width, int spokes, int segments = 28);

}  // namespace tv::scene
