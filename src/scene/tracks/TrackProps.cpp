#include "scene/tracks/TrackProps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "environment/NightObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderers.h"
#include "scene/environment/BuildEnvironment.h"

namespace tv::scene {

namespace {

constexpr float kLampHeight = 7;  // m

SceneObject& Prop(SceneObject& parent, const std::string& name, Vector3 local, MeshPtr mesh, MaterialPtr m,
                  Vector3 scale = Vector3::one()) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform());
  o.transform().localPosition(local);
  o.transform().localScale(scale);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(std::move(m));
  return o;
}

// Positions along the module, `spacing` apart, centred in it.
std::vector<float> Slots(float length, float spacing) {
  std::vector<float> z;
  const int n = std::max(1, static_cast<int>(std::floor(length / spacing + 1e-3f)));
  for (int i = 0; i < n; ++i) z.push_back(-length * 0.5f + spacing * (static_cast<float>(i) + 0.5f));
  return z;
}

void Lamps(SceneObject& module, float spacing, const RoadData& road, const PropMaterials& m) {
  const Vector3 origin = module.transform().position();
  for (float z : Slots(road.moduleLength, spacing))
    for (int side : {-1, 1}) {
      // Staggered sides, arms over the road.
      const float zz = side < 0 ? z : z + spacing * 0.5f - (z + spacing * 0.5f > road.moduleLength * 0.5f ? spacing : 0);
      const Vector3 base = origin + Vector3{side * (road.barrierOffset + 0.8f), 0, zz};
      NightObject& glow = BuildStreetLamp(module.scene(), base, kLampHeight, m.lampGlow, &module.transform());
      if (side > 0) glow.transform().parent()->localEulerAngles({0, 180, 0});
    }
}

// A block whose road-facing side carries rows of windows that light up at night.
void Block(SceneObject& module, int side, float z, float width, float height, float setback, int maxFloors,
           const MaterialPtr& facade, const RoadData& road, const PropMaterials& m, std::vector<WindowRow>& rows) {
  const float depth = 14;
  const float face = road.barrierOffset + setback;
  // Solid, like the kerb's wall in front of it.
  PropBox(module, "Building", {side * (face + depth * 0.5f), height * 0.5f, z}, {depth, height, width}, facade)
      .AddComponent<BoxCollider>(Vector3{depth, height, width});
  PropBox(module, "Roof", {side * (face + depth * 0.5f), height + 0.2f, z}, {depth - 1, 0.4f, width - 1}, m.roof);
  const int floors = std::min(maxFloors, static_cast<int>((height - 2) / 4));
  const int count = std::max(0, static_cast<int>((width - 2) / 3.5f));
  const Vector3 origin = module.transform().position();
  for (int f = 0; f < floors; ++f) {
    WindowRow row;
    row.start = origin + Vector3{side * (face - 0.05f), 3 + 4.0f * static_cast<float>(f),
                                 z - 3.5f * static_cast<float>(count - 1) * 0.5f};
    row.step = {0, 0, 3.5f};
    row.count = count;
    row.yaw = side < 0 ? -90.0f : 90.0f;
    rows.push_back(row);
  }
}

}  // namespace

MaterialPtr FlatMaterial(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color(c);
  return m;
}

SceneObject& PropBox(SceneObject& parent, const std::string& name, Vector3 local, Vector3 size, MaterialPtr m) {
  return Prop(parent, name, local, Meshes::Box(size), std::move(m));
}

std::shared_ptr<const PropMaterials> MakePropMaterials(const TrackLookData& look) {
  auto m = std::make_shared<PropMaterials>();
  m->ground = FlatMaterial("Ground", look.ground);
  m->kerb = FlatMaterial("Kerb", {0.62f, 0.62f, 0.6f});
  m->building[0] = FlatMaterial("Facade0", {0.62f, 0.55f, 0.48f});
  m->building[1] = FlatMaterial("Facade1", {0.48f, 0.5f, 0.54f});
  m->building[2] = FlatMaterial("Facade2", {0.36f, 0.44f, 0.52f});
  m->roof = FlatMaterial("Roof", {0.2f, 0.2f, 0.22f});
  m->trunk = FlatMaterial("Trunk", {0.32f, 0.22f, 0.14f});
  m->crown = FlatMaterial("Crown", {look.ground.r * 0.6f, look.ground.g * 0.85f, look.ground.b * 0.55f});
  m->hill = FlatMaterial("Hill", {look.ground.r * 0.85f, look.ground.g * 0.9f, look.ground.b * 0.8f});
  return m;
}

const char* PropKindName(PropKind kind) {
  switch (kind) {
    case PropKind::Open: return "open";
    case PropKind::Buildings: return "buildings";
    case PropKind::Towers: return "towers";
    case PropKind::Trees: return "trees";
    case PropKind::Hills: return "hills";
  }
  return "open";
}

void AddModuleScenery(SceneObject& module, const ModuleLookData& look, const RoadData& road,
                      const PropMaterials& m) {
  Random& random = module.scene().engine().random();
  const float L = road.moduleLength, halfW = road.roadWidth * 0.5f;
  // Ground from the tarmac's edge outwards, a hair below it so the road stays on top.
  constexpr float kGroundWidth = 300;
  for (int side : {-1, 1})
    Prop(module, "Ground", {side * (halfW + kGroundWidth * 0.5f), -0.02f, 0}, Meshes::Plane(kGroundWidth, L, 4, 2),
         m.ground);

  if (look.lampSpacing > 0) Lamps(module, look.lampSpacing, road, m);

  std::vector<WindowRow> rows;
  const float s = look.propSpacing;
  switch (look.props) {
    case PropKind::Open:
      // Open fields: a few hay bales and fence posts far from the road.
      for (float z : Slots(L, s))
        for (int side : {-1, 1}) {
          const float x = side * (road.barrierOffset + random.Range(10.0f, 60.0f));
          Prop(module, "Bale", {x, 0.7f, z + random.Range(-s * 0.3f, s * 0.3f)}, Meshes::Cylinder(0.8f, 1.4f, 12),
               m.trunk, {1, 1, 1});
          PropBox(module, "Post", {side * (road.barrierOffset + 4), 0.6f, z}, {0.15f, 1.2f, 0.15f}, m.trunk);
        }
      break;
    case PropKind::Buildings:
      for (float z : Slots(L, s))
        for (int side : {-1, 1})
          Block(module, side, z, s - 3, random.Range(10.0f, 22.0f), 4, 4,
                m.building[static_cast<size_t>(random.Range(0, 2))], road, m, rows);
      break;
    case PropKind::Towers:
      for (float z : Slots(L, s))
        for (int side : {-1, 1})
          Block(module, side, z, s - 5, random.Range(30.0f, 55.0f), 6, 6, m.building[2], road, m, rows);
      break;
    case PropKind::Trees:
      for (float z : Slots(L, s))
        for (int side : {-1, 1}) {
          const float x = side * (road.barrierOffset + random.Range(3.0f, 28.0f));
          const float zz = z + random.Range(-s * 0.4f, s * 0.4f);
          const float r = random.Range(1.8f, 3.2f);
          Prop(module, "Trunk", {x, 1.5f, zz}, Meshes::Cylinder(0.25f, 3, 8), m.trunk);
          Prop(module, "Crown", {x, 3 + r * 0.7f, zz}, Meshes::Sphere(r, 8, 12), m.crown);
        }
      break;
    case PropKind::Hills:
      // Rolling hills well back from the road, flattened spheres half sunk in the ground.
      for (float z : Slots(L, s))
        for (int side : {-1, 1}) {
          const float x = side * (road.barrierOffset + random.Range(50.0f, 110.0f));
          Prop(module, "Hill", {x, -4, z}, Meshes::Sphere(1, 10, 16), m.hill,
               {random.Range(35.0f, 55.0f), random.Range(12.0f, 26.0f), random.Range(40.0f, 60.0f)});
        }
      break;
  }
  if (!rows.empty()) BuildLitWindows(module.scene(), rows, {0.08f, 0.1f, 0.13f, 1}, {1, 0.83f, 0.52f, 1}, &module.transform());
}

}  // namespace tv::scene
