#include "scene/tracks/FloodlitGround.h"

#include <algorithm>
#include <memory>

#include "environment/NightObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"

namespace tv::scene {

namespace {
constexpr int kCells = 48;                               // per side: pools a few cells across
constexpr Color kLampLitTarmac{0.5f, 0.47f, 0.4f, 1};   // warm, what a lamp shows of grey tarmac

float FloodlitAlpha(Vector3 at, const std::vector<Vector3>& lamps, const FloodlitGroundLook& look) {
  float a = look.spill;
  for (const Vector3& l : lamps) {
    const float dx = at.x - l.x, dz = at.z - l.z;
    const float k = std::max(1 - (dx * dx + dz * dz) / (look.reach * look.reach), 0.0f);
    a += look.pool * k * k;
  }
  return std::min(a, 0.8f);  // the tarmac's texture still shows under the brightest pool
}

}  // namespace

SceneObject& BuildFloodlitGround(SceneObject& parent, const std::vector<Vector3>& lamps, float height,
                                 const FloodlitGroundLook& look) {
  MeshPtr sheet = Meshes::Plane(look.size, look.size, kCells, kCells);
  sheet->colors.resize(sheet->vertices.size());
  for (size_t i = 0; i < sheet->vertices.size(); ++i) {
    Color c = kLampLitTarmac;
    c.a = FloodlitAlpha(sheet->vertices[i], lamps, look);
    sheet->colors[i] = c;
  }
  auto light = std::make_shared<Material>("Flare", "Floodlit ground");
  light->renderQueue = 2500;  // under every other blended thing on the ground (skid marks, shadows)
  SceneObject& o = parent.scene().CreateObject("FloodlitGround", &parent.transform());
  o.transform().localPosition({0, height, 0});
  o.AddComponent<MeshFilter>().sharedMesh = sheet;
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterial(light);
  r.castShadows = false;
  o.AddComponent<NightObject>();
  return o;
}

}  // namespace tv::scene
