#include "scene/tracks/TrackProps.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "environment/GameTime.h"
#include "environment/LightController.h"
#include "environment/NightObject.h"
#include "platform/base/math/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderers.h"
#include "roads/ModulesLods.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/roads/StaticBatch.h"
#include "scene/roads/SurfaceTextures.h"

namespace tv::scene {

namespace {

constexpr float kLampHeight = 7;  // m
// Trees show their lobes and tiers this near the car: beyond it they are a few pixels
// tall, and the extra shapes would cost the software renderer for nothing.
constexpr float kTreeDetailDistance = 90;  // m

// Shared unit shapes the batches copy from.
const Mesh& UnitCylinder() {
  static const MeshPtr m = Meshes::Cylinder(1, 1, 10);
  return *m;
}
const Mesh& UnitSphere() {
  static const MeshPtr m = Meshes::Sphere(1, 7, 10);
  return *m;
}
// The smaller lobes of a crown: fewer facets, since they are half the size.
const Mesh& UnitLobe() {
  static const MeshPtr m = Meshes::Sphere(1, 5, 8);
  return *m;
}
const Mesh& UnitHill() {
  static const MeshPtr m = Meshes::Sphere(1, 10, 16);
  return *m;
}
// A cone along y, base radius 1 at y -0.5, tip at 0.5: a cylinder's top drawn in.
const Mesh& UnitCone() {
  static const MeshPtr m = [] {
    MeshPtr c = Meshes::Cylinder(1, 1, 9);
    for (Vector3& v : c->vertices)
      if (v.y > 0) v = {0, v.y, 0};
    c->RecalculateNormals();
    return c;
  }();
  return *m;
}
const Mesh& WindowQuad() {
  static const MeshPtr m = Meshes::Quad(1, 1);
  return *m;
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

// What one module's props are gathered into.
struct Batches {
  StaticBatch big;     // blocks, trees, hills, fields: seen from afar
  StaticBatch detail;  // posts, rails, signs, awnings: hidden beyond kDetailDistance
  // Trees twice: in full near the car, as one crown or cone each beyond kTreeDetailDistance.
  StaticBatch treesNear, treesFar;
  // Windows lit at night in three tints (warm lamps, cool screens, a dim amber), each
  // with its light controller; a share stays dark all night.
  static constexpr int kWindowTints = 3;
  StaticBatch windows[kWindowTints];
  MaterialPtr glass[kWindowTints];
  MaterialPtr darkGlass;
};

// Rows of windows on the road-facing side at x `face`, floor by floor from `y0`.
void Windows(Batches& b, int side, float face, float z, float width, int floors, float y0, Vector2 size,
             Random& random) {
  const int count = std::max(0, static_cast<int>((width - 2) / 3.5f));
  const float yaw = side < 0 ? -90.0f : 90.0f;
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < count; ++i) {
      const Vector3 at{side * (face - 0.05f), y0 + 4.0f * static_cast<float>(f),
                       z + 3.5f * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f)};
      const float pick = random.value();
      if (pick < 0.3f) {
        b.big.Add(WindowQuad(), b.darkGlass, at, {size.x, size.y, 1}, yaw);
      } else {
        const int tint = pick < 0.72f ? 0 : pick < 0.88f ? 1 : 2;
        b.windows[tint].Add(WindowQuad(), b.glass[tint], at, {size.x, size.y, 1}, yaw);
      }
    }
}

// A block whose road-facing side carries rows of windows that light up at night; low
// blocks have shop fronts with awnings on the ground floor.
void Block(SceneObject& module, Batches& b, int side, float z, float width, float height, float setback,
           int maxFloors, const MaterialPtr& facade, bool shops, const RoadData& road, const PropMaterials& m,
           Random& random) {
  const float depth = 14;
  const float face = road.barrierOffset + setback;
  const Vector3 centre{side * (face + depth * 0.5f), height * 0.5f, z};
  b.big.AddBox(centre, {depth, height, width}, facade);
  b.big.AddBox({centre.x, height + 0.2f, z}, {depth - 1, 0.4f, width - 1}, m.roof);
  // Solid, like the kerb's wall in front of it.
  SceneObject& solid = module.scene().CreateObject("Building", &module.transform());
  solid.transform().localPosition(centre);
  solid.AddComponent<BoxCollider>(Vector3{depth, height, width});
  const int floors = std::min(maxFloors, static_cast<int>((height - 2) / 4));
  if (shops) {
    Windows(b, side, face, z, width, 1, 1.6f, {2.8f, 2.2f}, random);
    b.detail.AddBox({side * (face - 0.7f), 3.1f, z}, {1.4f, 0.12f, width - 3},
                    m.awning[static_cast<size_t>(random.Range(0, 3))]);
    Windows(b, side, face, z, width, floors - 1, 7, {1.4f, 1.6f}, random);
  } else {
    Windows(b, side, face, z, width, floors, 3, {1.4f, 1.6f}, random);
  }
}

// A road sign on two posts beside the verge, its face towards the traffic on that side.
void Sign(Batches& b, int side, float z, const RoadData& road, const PropMaterials& m, Random& random) {
  const float x = side * (road.barrierOffset + 2.5f);
  const float w = random.Range(2.6f, 4.0f), h = random.Range(1.4f, 2.0f), bottom = 2.2f;
  // Traffic on the right runs +z and meets the sign's -z face; on the left, the other way.
  const float faceZ = z - static_cast<float>(side) * 0.06f;
  for (float px : {-w * 0.35f, w * 0.35f})
    b.detail.AddBox({x + px, (bottom + h) * 0.5f, z}, {0.1f, bottom + h, 0.1f}, m.post);
  b.detail.AddBox({x, bottom + h * 0.5f, z}, {w, h, 0.08f}, m.signBoard);
  // A white border and three lines of lettering.
  b.detail.AddBox({x, bottom + h - 0.08f, faceZ}, {w - 0.1f, 0.06f, 0.02f}, m.signPaint);
  b.detail.AddBox({x, bottom + 0.08f, faceZ}, {w - 0.1f, 0.06f, 0.02f}, m.signPaint);
  for (int line = 0; line < 3; ++line)
    b.detail.AddBox({x - w * 0.1f + random.Range(-0.2f, 0.2f), bottom + h * (0.28f + 0.22f * static_cast<float>(line)), faceZ},
                    {w * random.Range(0.35f, 0.6f), h * 0.09f, 0.02f}, m.signPaint);
}

// A leafy tree at `base` with a crown of radius about `r`, one of three kinds: a round
// crown of several lobes, a birch with a pale trunk and a light, narrow crown, or a
// column of leaves on a short trunk. From afar it is a trunk and one crown.
void LeafyTree(Batches& b, const PropMaterials& m, Vector3 base, float r, Random& random) {
  const Color leaves = m.crownTint[static_cast<size_t>(random.Range(0, 3))];
  const float turn = random.Range(0.0f, 6.2832f);
  StaticBatch& near = b.treesNear;
  auto both = [&](const Mesh& mesh, const MaterialPtr& material, Color tint, Vector3 at, Vector3 scale) {
    for (StaticBatch* batch : {&b.treesNear, &b.treesFar}) batch->AddTinted(mesh, material, tint, base + at, scale);
  };
  switch (random.Range(0, 3)) {
    case 0: {
      const float y = 3 + r * 0.7f, squash = random.Range(0.8f, 1.0f);
      both(UnitCylinder(), m.bark, m.trunkTint, {0, 1.6f, 0}, {0.25f, 3.2f, 0.25f});
      both(UnitSphere(), m.foliage, leaves, {0, y, 0}, {r, r * squash, r});
      for (int i = 0; i < 2; ++i) {  // side lobes, opposite each other
        const float a = turn + 3.1416f * static_cast<float>(i);
        near.AddTinted(UnitLobe(), m.foliage, leaves,
                       base + Vector3{0.6f * r * std::cos(a), y - 0.25f * r, 0.6f * r * std::sin(a)},
                       Vector3::one() * (0.62f * r));
      }
      near.AddTinted(UnitLobe(), m.foliage, leaves, base + Vector3{0.2f * r * std::cos(turn), y + 0.7f * r, 0},
                     Vector3::one() * (0.55f * r));
      break;
    }
    case 1:
      both(UnitCylinder(), m.bark, m.birchTint, {0, 2.8f, 0}, {0.15f, 5.6f, 0.15f});
      both(UnitSphere(), m.foliage, m.crownTint[2], {0, 4.6f + 0.5f * r, 0}, {0.62f * r, 1.1f * r, 0.62f * r});
      near.AddTinted(UnitLobe(), m.foliage, m.crownTint[2],
                     base + Vector3{0.25f * r * std::cos(turn), 5.2f + 1.3f * r, 0.25f * r * std::sin(turn)},
                     {0.45f * r, 0.8f * r, 0.45f * r});
      break;
    default:
      both(UnitCylinder(), m.bark, m.trunkTint, {0, 1, 0}, {0.2f, 2, 0.2f});
      both(UnitSphere(), m.foliage, m.crownTint[1], {0, 2 + 1.9f * r, 0}, {0.55f * r, 2.1f * r, 0.55f * r});
      break;
  }
}

// A fir: a short trunk under two tiers of needles, narrowing upwards; from afar one
// tall cone.
void Conifer(Batches& b, const PropMaterials& m, Vector3 base, float r, Random& random) {
  const Color needles = m.needleTint[static_cast<size_t>(random.Range(0, 2))];
  const float yaw = random.Range(0.0f, 360.0f);
  for (StaticBatch* batch : {&b.treesNear, &b.treesFar})
    batch->AddTinted(UnitCylinder(), m.bark, m.trunkTint, base + Vector3{0, 1.1f, 0}, {0.22f, 2.2f, 0.22f});
  for (int tier = 0; tier < 2; ++tier) {
    const float t = static_cast<float>(tier), width = 0.9f * r * (1 - 0.3f * t);
    b.treesNear.AddTinted(UnitCone(), m.foliage, needles, base + Vector3{0, 1.4f + 1.0f * r + 1.25f * r * t, 0},
                          {width, 2.1f * r, width}, yaw);
  }
  b.treesFar.AddTinted(UnitCone(), m.foliage, needles, base + Vector3{0, 1.4f + 1.8f * r, 0},
                       {0.85f * r, 3.6f * r, 0.85f * r}, yaw);
}

// Posts every 3 m with two rails, `offset` m behind the barrier.
void Fence(Batches& b, int side, float offset, float length, const PropMaterials& m) {
  const float x = side * offset;
  for (float z = -length * 0.5f + 1.5f; z < length * 0.5f; z += 3)
    b.detail.AddBox({x, 0.6f, z}, {0.12f, 1.2f, 0.12f}, m.trunk);
  for (float y : {0.55f, 1.0f}) b.detail.AddBox({x, y, 0}, {0.05f, 0.12f, length}, m.trunk);
}

}  // namespace

MaterialPtr FlatMaterial(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color(c);
  return m;
}

MaterialPtr WaterMaterial() {
  auto m = std::make_shared<Material>("Standard", "Water");
  m->color({0.1f, 0.22f, 0.32f, 1});
  m->SetTexture("_Texture01", WaterTexture());
  m->SetColor("_SpecColor", {0.6f, 0.6f, 0.6f, 1});
  m->SetFloat("_Glossiness", 0.85f);
  // The sheen grows as the eye's ray grazes the surface: the sky's colour far off.
  m->SetFloat("_Sheen", 0.55f);
  return m;
}

SceneObject& PropBox(SceneObject& parent, const std::string& name, Vector3 local, Vector3 size, MaterialPtr m) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform());
  o.transform().localPosition(local);
  o.AddComponent<MeshFilter>().sharedMesh = Meshes::Box(size);
  o.AddComponent<MeshRenderer>().sharedMaterial(std::move(m));
  return o;
}

std::shared_ptr<const PropMaterials> MakePropMaterials(const TrackLookData& look) {
  auto m = std::make_shared<PropMaterials>();
  const Color g = look.ground;
  m->ground = FlatMaterial("Ground", Color::white());
  m->ground->SetColor("_SpecColor", {0.03f, 0.03f, 0.03f, 1});  // grass and earth are matt
  m->ground->SetTexture("_Texture01", GroundTexture(g));
  m->building[0] = FlatMaterial("Facade0", {0.62f, 0.55f, 0.48f});
  m->building[1] = FlatMaterial("Facade1", {0.48f, 0.5f, 0.54f});
  m->building[2] = FlatMaterial("Facade2", {0.36f, 0.44f, 0.52f});
  m->roof = FlatMaterial("Roof", {0.2f, 0.2f, 0.22f});
  m->trunk = FlatMaterial("Trunk", {0.32f, 0.22f, 0.14f});
  // Leaves in three shades of the world's green (one a touch of autumn), needles darker.
  m->bark = FlatMaterial("Bark", Color::white());
  m->foliage = FlatMaterial("Foliage", Color::white());
  m->trunkTint = {0.32f, 0.22f, 0.14f, 1};
  m->birchTint = {0.82f, 0.8f, 0.74f, 1};
  m->crownTint[0] = {g.r * 0.6f, g.g * 0.85f, g.b * 0.55f, 1};
  m->crownTint[1] = {g.r * 0.42f, g.g * 0.68f, g.b * 0.42f, 1};
  m->crownTint[2] = {g.r * 0.95f, g.g * 0.95f, g.b * 0.45f, 1};
  m->needleTint[0] = {g.r * 0.3f, g.g * 0.58f, g.b * 0.42f, 1};
  m->needleTint[1] = {g.r * 0.3f, g.g * 0.52f, g.b * 0.55f, 1};
  m->straw = FlatMaterial("Straw", {0.78f, 0.68f, 0.38f});
  m->reflector = FlatMaterial("Reflector", {0.9f, 0.35f, 0.1f});
  m->hill = FlatMaterial("Hill", {g.r * 0.85f, g.g * 0.9f, g.b * 0.8f});
  m->hedge = FlatMaterial("Hedge", {g.r * 0.5f, g.g * 0.7f, g.b * 0.45f});
  m->field[0] = FlatMaterial("FieldWheat", {0.72f, 0.62f, 0.32f});
  m->field[1] = FlatMaterial("FieldPloughed", {0.4f, 0.3f, 0.2f});
  m->field[2] = FlatMaterial("FieldGreen", {g.r * 1.1f, g.g * 1.15f, g.b * 0.8f});
  m->signBoard = FlatMaterial("SignBoard", {0.05f, 0.38f, 0.2f});
  m->signPaint = FlatMaterial("SignPaint", {0.95f, 0.95f, 0.95f});
  m->post = FlatMaterial("Post", {0.55f, 0.56f, 0.58f});
  m->markerPost = FlatMaterial("MarkerPost", {0.92f, 0.92f, 0.9f});
  m->awning[0] = FlatMaterial("AwningRed", {0.7f, 0.16f, 0.12f});
  m->awning[1] = FlatMaterial("AwningGreen", {0.12f, 0.42f, 0.26f});
  m->awning[2] = FlatMaterial("AwningBlue", {0.14f, 0.26f, 0.55f});
  m->marking = FlatMaterial("Marking", {0.92f, 0.92f, 0.88f});
  m->darkGlass = FlatMaterial("DarkGlass", {0.08f, 0.1f, 0.13f});
  return m;
}

void AddModuleScenery(SceneObject& module, const ModuleLookData& look, const RoadData& road,
                      const PropMaterials& m) {
  // Scenery draws from its own generator, one seed per module built: what stands
  // beside the road never shifts the run's own random numbers (the race track a seed
  // generates, the traffic it spawns).
  static std::atomic<uint64_t> built{0};
  Random random(0x7e5cu + 0x9e3779b97f4a7c15ull * ++built);
  const float L = road.moduleLength, halfW = road.roadWidth * 0.5f, B = road.barrierOffset;
  // Ground from the tarmac's edge outwards, a hair below it so the road stays on top.
  constexpr float kGroundWidth = 300;
  static std::mutex groundMutex;
  static std::map<float, MeshPtr> groundMeshes;  // by module length: every copy shares one
  MeshPtr groundMesh;
  {
    std::lock_guard lock(groundMutex);
    MeshPtr& m = groundMeshes[L];
    if (!m) {
      m = Meshes::Plane(kGroundWidth, L, 4, 2);
      for (Vector2& uv : m->uv) uv = {uv.x * kGroundWidth / kGroundTile, uv.y * L / kGroundTile};
    }
    groundMesh = m;
  }
  for (int side : {-1, 1}) {
    SceneObject& g = module.scene().CreateObject("Ground", &module.transform());
    g.transform().localPosition({side * (halfW + kGroundWidth * 0.5f), -0.02f, 0});
    g.AddComponent<MeshFilter>().sharedMesh = groundMesh;
    auto& r = g.AddComponent<MeshRenderer>();
    r.sharedMaterial(m.ground);
    r.castShadows = false;
  }
  if (look.lampSpacing > 0) Lamps(module, look.lampSpacing, road, m);

  Batches b;
  for (MaterialPtr& glass : b.glass) {
    glass = std::make_shared<Material>("Flare", "Window light");
    glass->SetColor("_Color", Color::white());
  }
  b.darkGlass = m.darkGlass;
  const float s = look.propSpacing;
  for (PropKind kind : look.props) switch (kind) {
      case PropKind::Open:
        // Open fields: a few hay bales far from the road, marker posts along it.
        for (float z : Slots(L, s))
          for (int side : {-1, 1}) {
            const float x = side * (B + random.Range(10.0f, 60.0f));
            b.detail.Add(UnitCylinder(), m.straw, {x, 0.7f, z + random.Range(-s * 0.3f, s * 0.3f)}, {0.8f, 1.4f, 0.8f});
            // A white marker post with its reflector towards the traffic.
            b.detail.AddBox({side * (B + 4), 0.6f, z}, {0.15f, 1.2f, 0.15f}, m.markerPost);
            b.detail.AddBox({side * (B + 4), 1.0f, z - 0.08f}, {0.1f, 0.18f, 0.02f}, m.reflector);
          }
        break;
      case PropKind::Buildings:
        for (float z : Slots(L, s))
          for (int side : {-1, 1})
            Block(module, b, side, z, s - 3, random.Range(10.0f, 22.0f), 4, 4,
                  m.building[static_cast<size_t>(random.Range(0, 2))], true, road, m, random);
        break;
      case PropKind::Towers:
        for (float z : Slots(L, s))
          for (int side : {-1, 1})
            Block(module, b, side, z, s - 5, random.Range(30.0f, 55.0f), 6, 6, m.building[2], false, road, m, random);
        break;
      case PropKind::Trees:
      case PropKind::Conifers:
        for (float z : Slots(L, s))
          for (int side : {-1, 1}) {
            const float x = side * (B + random.Range(3.0f, 28.0f));
            const float zz = z + random.Range(-s * 0.4f, s * 0.4f);
            const float r = random.Range(1.8f, 3.2f);
            if (kind == PropKind::Trees)
              LeafyTree(b, m, {x, 0, zz}, r, random);
            else
              Conifer(b, m, {x, 0, zz}, r, random);
          }
        break;
      case PropKind::Hills:
        // Rolling hills well back from the road, flattened spheres half sunk in the ground.
        for (float z : Slots(L, s))
          for (int side : {-1, 1}) {
            const float x = side * (B + random.Range(50.0f, 110.0f));
            b.big.Add(UnitHill(), m.hill, {x, -4, z},
                      {random.Range(35.0f, 55.0f), random.Range(12.0f, 26.0f), random.Range(40.0f, 60.0f)});
          }
        break;
      case PropKind::Signs: {
        // One sign a module, on either side, somewhere along it.
        const int side = random.value() < 0.5f ? -1 : 1;
        Sign(b, side, random.Range(-L * 0.35f, L * 0.35f), road, m, random);
        break;
      }
      case PropKind::Fence:
        for (int side : {-1, 1}) Fence(b, side, B + 6, L, m);
        break;
      case PropKind::Hedges:
        // Hedges along the field edge, with gaps for gates.
        for (int side : {-1, 1})
          for (float z = -L * 0.5f; z < L * 0.5f;) {
            const float len = std::min(random.Range(8.0f, 24.0f), L * 0.5f - z);
            const float h = random.Range(1.3f, 2.1f);
            b.big.AddBox({side * (B + 8), h * 0.5f, z + len * 0.5f}, {1.4f, h, len}, m.hedge);
            z += len + random.Range(2.0f, 6.0f);
          }
        break;
      case PropKind::StreetTrees:
        // Small trees in pits along the sidewalk, between the lamps.
        for (float z = -L * 0.5f + 10; z < L * 0.5f; z += 20)
          for (int side : {-1, 1}) {
            const float x = side * (B + 2.6f), r = random.Range(1.2f, 1.6f);
            b.big.AddTinted(UnitCylinder(), m.bark, m.trunkTint, {x, 1.4f, z}, {0.14f, 2.6f, 0.14f});
            b.big.AddTinted(UnitSphere(), m.foliage, m.crownTint[0], {x, 2.6f + r, z}, {r, r * 1.1f, r});
            b.big.AddTinted(UnitLobe(), m.foliage, m.crownTint[0], {x, 2.9f + 1.7f * r, z + 0.2f * r},
                            Vector3::one() * (0.6f * r));
            b.detail.AddFlat({x, 0.16f, z}, 1.2f, 1.2f, m.roof);
          }
        break;
      case PropKind::Fields:
        // Crop fields beyond the verge, a patchwork of colours, level with the ground.
        for (float z : Slots(L, s))
          for (int side : {-1, 1}) {
            const float wide = random.Range(30.0f, 70.0f);
            b.big.AddFlat({side * (B + 10 + wide * 0.5f), -0.005f, z}, wide, s - 2,
                          m.field[static_cast<size_t>(random.Range(0, 3))]);
          }
        break;
    }

  b.big.Build(module, "Scenery");
  // The small pieces: near modules only.
  SceneObject& detail = module.scene().CreateObject("Detail", &module.transform());
  if (b.detail.Build(detail, "Detail") > 0) {
    auto& lods = module.scene().CreateObject("DetailSwitch", &module.transform()).AddComponent<ModulesLods>();
    lods.lod0 = detail;
    lods.lod1distance = kDetailDistance;
    lods.lod2distance = kDetailDistance * 4;
  }
  if (!b.treesNear.empty()) {
    SceneObject& near = module.scene().CreateObject("TreesNear", &module.transform());
    b.treesNear.Build(near, "Trees");
    SceneObject& far = module.scene().CreateObject("TreesFar", &module.transform(), false);
    b.treesFar.Build(far, "Trees");
    auto& lods = module.scene().CreateObject("TreesSwitch", &module.transform()).AddComponent<ModulesLods>();
    lods.lod0 = near;
    lods.lod1 = far;
    lods.lod1distance = kTreeDetailDistance;
    lods.lod2distance = std::numeric_limits<float>::max();  // the far trees stay to the horizon
  }
  const Color tints[Batches::kWindowTints] = {{1, 0.83f, 0.52f, 1}, {0.78f, 0.88f, 1, 1}, {0.85f, 0.55f, 0.25f, 1}};
  for (int t = 0; t < Batches::kWindowTints; ++t) {
    if (b.windows[t].empty()) continue;
    SceneObject& lit = module.scene().CreateObject("LitWindows", &module.transform(), false);
    b.windows[t].Build(lit, "Windows", false);
    LightController& lc = lit.AddComponent<LightController>();
    lc.gameTimeScript = GameTime::obj;
    lc.lightsOff = {0.08f, 0.1f, 0.13f, 1};
    lc.lightsOn = tints[t];
    lc.lightMaterials = {b.glass[t]};
    lit.SetActive(true);
  }
}

}  // namespace tv::scene
