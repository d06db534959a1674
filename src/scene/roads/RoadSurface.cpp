#include "scene/roads/RoadSurface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "scene/roads/StaticBatch.h"

namespace tv::scene {

namespace {

MaterialPtr Lit(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color(c);
  // Tarmac and paint are matt; a dull highlight only.
  m->SetColor("_SpecColor", {0.05f, 0.05f, 0.05f, 1});
  return m;
}

MeshPtr TiledPlane(float width, float length, int cellsX, int cellsZ, float tileLength) {
  MeshPtr m = Meshes::Plane(width, length, cellsX, cellsZ);
  for (Vector2& uv : m->uv) uv.y *= length / tileLength;
  return m;
}

// m above the ground plane beside the road (which lies at -0.02), level with the tarmac.
constexpr float kShoulderY = 0;
constexpr float kKerbHeight = 0.15f;  // m, the sidewalk's top

}  // namespace

std::shared_ptr<const RoadSurface> MakeRoadSurface(const RoadLookData& look, const RoadData& road,
                                                   const std::vector<LaneData>& lanes) {
  auto s = std::make_shared<RoadSurface>();
  s->look = look;
  const float W = road.roadWidth, L = road.moduleLength;
  // Square texels: as many tiles along a module as fit, a whole number of them.
  const float tile = L / std::max(1.0f, std::round(L / W));
  s->tile = tile;
  for (const LaneData& l : lanes)
    if (std::none_of(s->wheelLanes.begin(), s->wheelLanes.end(), [&](float x) { return std::abs(x - l.x) < 0.5f; }))
      s->wheelLanes.push_back(l.x);
  s->tarmac = Lit("Asphalt", Color::white());
  s->tarmacFar = Lit("AsphaltFar", look.asphalt.base);
  s->paint = Lit("LinePaint", {0.93f, 0.93f, 0.9f});
  s->yellow = Lit("LinePaintYellow", {0.95f, 0.72f, 0.12f});
  s->shoulder = Lit("Shoulder", look.shoulderColor);
  if (look.shoulder == ShoulderKind::Sidewalk) s->paving = Lit("Paving", Color::white());
  if (look.shoulder == ShoulderKind::Gravel || look.shoulder == ShoulderKind::Grass) s->shoulder->color(Color::white());
  // The same subdivision as the plain module's tarmac.
  s->lods[0] = TiledPlane(W, L, 8, 40, tile);
  s->lods[1] = TiledPlane(W, L, 4, 10, tile);
  s->lods[2] = TiledPlane(W, L, 1, 1, tile);
  s->lines = LaneLines(lanes, W, look.markings);
  return s;
}

void DressRoadSurface(SceneObject& module, const RoadSurface& s, const RoadData& road) {
  if (!s.tarmac->GetTexture("_Texture01"))
    s.tarmac->SetTexture("_Texture01", AsphaltTexture(s.look.asphalt, road.roadWidth, s.tile, s.wheelLanes));
  // Gravel along the tarmac's edge; a grass verge is gravel grown over, worn bare in places.
  const bool verge = s.look.shoulder == ShoulderKind::Gravel || s.look.shoulder == ShoulderKind::Grass;
  if (verge && !s.shoulder->GetTexture("_Texture01")) {
    const bool grass = s.look.shoulder == ShoulderKind::Grass;
    const Color stones = grass ? Color{0.5f, 0.47f, 0.42f, 1} : s.look.shoulderColor;
    s.shoulder->SetTexture("_Texture01", GravelTexture(stones, s.look.shoulderColor, grass ? 0.6f : 0.1f));
  }
  if (s.paving && !s.paving->GetTexture("_Texture01"))
    s.paving->SetTexture("_Texture01", PavingTexture(s.look.shoulderColor));
  for (int i = 0; i < 3; ++i) {
    Transform* lod = module.transform().Find("LOD" + std::to_string(i));
    if (!lod) continue;
    SceneObject& o = lod->gameObject();
    if (auto* f = o.GetComponent<MeshFilter>()) f->sharedMesh = s.lods[i];
    if (auto* r = o.GetComponent<MeshRenderer>()) {
      r->sharedMaterial(i < 2 ? s.tarmac : s.tarmacFar);
      r->castShadows = false;  // flat: it only receives
    }
  }
  const float L = road.moduleLength, halfW = road.roadWidth * 0.5f;
  StaticBatch flat;
  AddMarkings(flat, s.lines, s.look.markings, L, s.paint, s.yellow);
  const float sw = std::clamp(s.look.shoulderWidth, 0.0f, 20.0f);
  for (float side : {-1.0f, 1.0f}) {
    switch (s.look.shoulder) {
      case ShoulderKind::None:
        break;
      case ShoulderKind::Gravel:
      case ShoulderKind::Grass:
        if (sw > 0) flat.AddFlat({side * (halfW + sw * 0.5f), kShoulderY, 0}, sw, L, s.shoulder, kGravelTile);
        break;
      case ShoulderKind::Sidewalk: {
        // A gutter up to the kerb (the barrier line), then the raised paving behind it.
        const float gutter = road.barrierOffset - halfW;
        if (gutter > 0) flat.AddFlat({side * (halfW + gutter * 0.5f), kShoulderY, 0}, gutter, L, s.shoulder);
        const float inner = road.barrierOffset + 0.15f;
        if (sw > 0.15f && s.paving) {
          const float wide = sw - 0.15f;
          flat.AddFlat({side * (inner + wide * 0.5f), kKerbHeight, 0}, wide, L, s.paving, 2);
        }
        break;
      }
    }
  }
  flat.Build(module, "Surface", false);
}

}  // namespace tv::scene
