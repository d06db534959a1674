// The drift lot: a walled square of tarmac with two cone circles and a slalom,
// floodlights along the walls, its fog; no traffic and no endless road.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "environment/NightObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/base/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "traffic/ContactHandlers.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderers.h"
#include "platform/text/Localization.h"
#include "scene/environment/BuildEnvironment.h"
#include "environment/TrackAtmosphere.h"
#include "scene/roads/StaticBatch.h"
#include "scene/roads/SurfaceTextures.h"
#include "scene/tracks/FloodlitGround.h"
#include "scene/tracks/TrackProps.h"
#include "scene/tracks/TrackWorlds.h"

namespace tv::scene {

namespace {

// Loose: a car knocks them over, so each is its own body; all share two meshes.
void Cone(SceneObject& parent, Vector3 at, const MaterialPtr& orange, const MaterialPtr& white) {
  static const MeshPtr body = Meshes::Cylinder(0.18f, 0.72f, 10), band = Meshes::Box({0.38f, 0.1f, 0.38f});
  SceneObject& c = parent.scene().CreateObject("Cone", &parent.transform());
  c.transform().localPosition(at + Vector3{0, 0.36f, 0});
  c.AddComponent<MeshFilter>().sharedMesh = body;
  c.AddComponent<MeshRenderer>().sharedMaterial(orange);
  SceneObject& b = parent.scene().CreateObject("Band", &c.transform());
  b.transform().localPosition({0, 0.1f, 0});
  b.AddComponent<MeshFilter>().sharedMesh = band;
  b.AddComponent<MeshRenderer>().sharedMaterial(white);
  c.AddComponent<BoxCollider>(Vector3{0.36f, 0.72f, 0.36f});
  auto& rb = c.AddComponent<RigidBody>();
  rb.mass(2);
  c.AddComponent<DisCrashOnCollision>();
}

// Block letters on a grid three cells wide and five tall (y up), as the strokes'
// corners: enough for the lot's one word.
struct Stroke {
  float x0, y0, x1, y1;
};
const std::vector<Stroke>& LetterStrokes(char c) {
  static const std::vector<Stroke> d{{0, 0, 1, 5}, {1, 4, 2, 5}, {1, 0, 2, 1}, {2, 1, 3, 4}},
      r{{0, 0, 1, 5}, {1, 4, 2, 5}, {1, 2, 2, 3}, {2, 3, 3, 4}, {2, 0, 3, 2}},
      i{{1, 1, 2, 4}, {0, 4, 3, 5}, {0, 0, 3, 1}}, f{{0, 0, 1, 5}, {1, 4, 3, 5}, {1, 2, 2.5f, 3}},
      t{{0, 4, 3, 5}, {1, 0, 2, 4}}, none;
  switch (c) {
    case 'D': return d;
    case 'R': return r;
    case 'I': return i;
    case 'F': return f;
    case 'T': return t;
    default: return none;
  }
}
// Calls `put(x0, y0, x1, y1)` in metres for every stroke of `word`, `cell` m a grid
// cell, centred on x = 0 with the letters' feet at y = 0.
template <typename Put>
void Lettering(const std::string& word, float cell, Put put) {
  const float width = cell * (4 * static_cast<float>(word.size()) - 1);
  for (size_t k = 0; k < word.size(); ++k) {
    const float left = -width * 0.5f + cell * 4 * static_cast<float>(k);
    for (const Stroke& st : LetterStrokes(word[k]))
      put(left + st.x0 * cell, st.y0 * cell, left + st.x1 * cell, st.y1 * cell);
  }
}

// A painted arrow 3 m long pointing along `heading` (degrees about y from +z).
void Arrow(StaticBatch& lines, Vector3 at, float heading, const MaterialPtr& paint) {
  auto along = [](float degrees) {
    const float h = degrees * Mathf::Deg2Rad;
    return Vector3{std::sin(h), 0, std::cos(h)};
  };
  lines.AddBox(at, {0.3f, 0.005f, 3}, paint, heading);
  const Vector3 tip = at + along(heading) * 1.5f;
  for (float side : {-35.0f, 35.0f}) {
    const float back = heading + 180 + side;
    lines.AddBox(tip + along(back) * 0.6f, {0.3f, 0.005f, 1.2f}, paint, back);
  }
}

}  // namespace

TrackWorld BuildDriftLot(Scene& scene, const DriftLotData& d) {
  TrackWorld w;
  w.name = Localization::Of(scene.engine()).Get(d.look.term);
  SceneObject& root = scene.CreateObject(d.name, nullptr, false);
  w.root = root;
  w.previewSky = d.look.sky;
  w.previewGround = d.look.ground;
  w.propSets = {"cones"};
  const float S = d.size, half = S * 0.5f;

  // One tile of tarmac every 16 m, tyre arcs and all.
  constexpr float kTile = 16;
  auto tarmac = FlatMaterial("LotTarmac", Color::white());
  tarmac->SetTexture("_Texture01", AsphaltTexture(d.asphalt, kTile, kTile, {}));
  auto grass = FlatMaterial("LotGrass", d.look.ground);
  auto red = FlatMaterial("WallRed", {0.8f, 0.1f, 0.08f});
  auto white = FlatMaterial("WallWhite", {0.92f, 0.92f, 0.92f});
  auto orange = FlatMaterial("Cone", {1, 0.45f, 0.05f});
  auto paint = FlatMaterial("LotPaint", {0.9f, 0.9f, 0.85f});

  SceneObject& lot = scene.CreateObject("Lot", &root.transform());
  MeshPtr lotMesh = Meshes::Plane(S, S, 16, 16);
  for (Vector2& uv : lotMesh->uv) uv = uv * (S / kTile);
  lot.AddComponent<MeshFilter>().sharedMesh = lotMesh;
  lot.AddComponent<MeshRenderer>().sharedMaterial(tarmac);
  lot.GetComponent<MeshRenderer>()->castShadows = false;  // flat: they only receive
  lot.AddComponent<BoxCollider>(Vector3{S, 1, S}, Vector3{0, -0.5f, 0});
  SceneObject& field = scene.CreateObject("Field", &root.transform());
  field.transform().localPosition({0, -0.05f, 0});
  field.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(S * 6, S * 6, 4, 4);
  field.AddComponent<MeshRenderer>().sharedMaterial(grass);
  field.GetComponent<MeshRenderer>()->castShadows = false;

  // Walls of red and white segments; each segment is its own collider.
  constexpr float kSegment = 10;
  const int perSide = std::max(1, static_cast<int>(S / kSegment));
  const float seg = S / static_cast<float>(perSide);
  SceneObject& walls = scene.CreateObject("Barriers", &root.transform());
  StaticBatch wallBatch;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < perSide; ++i) {
      const float along = -half + seg * (static_cast<float>(i) + 0.5f);
      const bool alongX = side >= 2;
      const float across = (side % 2 == 0 ? -1.0f : 1.0f) * (half + 0.25f);
      const Vector3 at = alongX ? Vector3{along, d.barrierHeight * 0.5f, across} : Vector3{across, d.barrierHeight * 0.5f, along};
      const Vector3 size = alongX ? Vector3{seg, d.barrierHeight, 0.5f} : Vector3{0.5f, d.barrierHeight, seg};
      // Drawn as one mesh per colour; each segment keeps its own collider.
      wallBatch.AddBox(at, size, (i + side) % 2 ? red : white);
      SceneObject& b = scene.CreateObject("Barrier", &walls.transform());
      b.transform().localPosition(at);
      b.AddComponent<BoxCollider>(size);
      b.AddComponent<DisCrashOnCollision>();
    }
  wallBatch.Build(walls, "Walls");

  // Two cone circles side by side for figure eights, a slalom line down the middle.
  SceneObject& cones = scene.CreateObject("Cones", &root.transform());
  const float cx = std::min(half * 0.45f, d.circleRadius * 2.2f), cz = half * 0.3f;
  for (float sx : {-cx, cx})
    for (int i = 0; i < d.conesPerCircle; ++i) {
      const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(d.conesPerCircle);
      Cone(cones, {sx + d.circleRadius * std::cos(a), 0, cz + d.circleRadius * std::sin(a)}, orange, white);
    }
  for (int i = 0; i < d.slalomCones; ++i) {
    const float z = -half * 0.6f + d.slalomSpacing * static_cast<float>(i);
    if (z > cz - d.circleRadius) break;  // the slalom stops short of the circles
    Cone(cones, {0, 0, z}, orange, white);
  }
  // Tyre stacks in the corners and along the walls: soft markers a car can lean on.
  {
    SceneObject& stacks = scene.CreateObject("TyreStacks", &root.transform());
    auto rubber = FlatMaterial("TyreStack", {0.05f, 0.05f, 0.05f});
    auto stripe = FlatMaterial("TyreStripe", {0.9f, 0.9f, 0.9f});
    StaticBatch batch;
    const MeshPtr tyre = Meshes::Cylinder(0.36f, 0.26f, 12);
    auto stack = [&](Vector3 at, int tiers) {
      for (int t = 0; t < tiers; ++t)
        batch.Add(*tyre, t == tiers - 1 ? stripe : rubber, at + Vector3{0, 0.13f + 0.26f * static_cast<float>(t), 0});
      SceneObject& c = scene.CreateObject("TyreStack", &stacks.transform());
      c.transform().localPosition(at + Vector3{0, 0.13f * static_cast<float>(tiers), 0});
      c.AddComponent<BoxCollider>(Vector3{0.72f, 0.26f * static_cast<float>(tiers), 0.72f});
    };
    const float in = half - 1.2f;
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        stack({sx * in, 0, sz * in}, 4);
        stack({sx * (in - 0.75f), 0, sz * in}, 3);
        stack({sx * in, 0, sz * (in - 0.75f)}, 3);
      }
    // Along the side walls, between the floodlights.
    for (float along = -half + 30; along < half - 20; along += 40)
      for (float sx : {-1.0f, 1.0f}) stack({sx * in, 0, along}, 3);
    batch.Build(stacks, "Tyres");
  }
  // Painted on the tarmac: the start line, a ring inside each cone circle and the
  // slalom's lane edges, one mesh.
  {
    StaticBatch lines;
    constexpr float kPaint = 0.03f;  // m above the tarmac
    lines.AddFlat({0, kPaint, -half + 25}, 12, 0.4f, paint);
    const int segments = 48;
    const float r = d.circleRadius - 1.5f;
    for (float sx : {-cx, cx})
      for (int i = 0; i < segments && r > 0; ++i) {
        const float a = 2 * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float chord = 2 * r * std::sin(Mathf::PI / static_cast<float>(segments)) + 0.02f;
        // Each segment lies along the ring's tangent.
        lines.AddBox({sx + r * std::cos(a), kPaint, cz + r * std::sin(a)}, {0.2f, 0.005f, chord}, paint,
                     -a * Mathf::Rad2Deg);
      }
    const float slalomStart = -half * 0.6f, slalomEnd = std::max(slalomStart, cz - d.circleRadius - 2);
    if (d.slalomCones > 0 && slalomEnd > slalomStart)
      for (float side : {-4.0f, 4.0f})
        lines.AddFlat({side, kPaint, (slalomStart + slalomEnd) * 0.5f}, 0.15f, slalomEnd - slalomStart, paint);
    // Parking bays along the start wall, clear of the car's start in the middle.
    for (float x = -half + 8; x <= half - 8; x += 2.8f)
      if (std::abs(x) > 18) lines.AddFlat({x, kPaint, -half + 3}, 0.12f, 5, paint);
    for (float sx : {-1.0f, 1.0f}) lines.AddFlat({sx * (half + 18) * 0.5f, kPaint, -half + 5.5f}, half - 18 - 8, 0.12f, paint);
    // Arrows round each circle, the two turning opposite ways: a figure eight.
    if (d.circleRadius > 0)
      for (float sx : {-cx, cx})
        for (int k = 0; k < 4; ++k) {
          const float a = Mathf::PI * (0.25f + 0.5f * static_cast<float>(k)), rr = d.circleRadius + 3;
          const float heading = -a * Mathf::Rad2Deg + (sx < 0 ? 180.0f : 0.0f);
          Arrow(lines, {sx + rr * std::cos(a), kPaint, cz + rr * std::sin(a)}, heading, paint);
        }
    // The lot's name in letters 8 m tall beyond the circles, read from the start.
    const float wordZ = std::min(cz + d.circleRadius + 6, half - 12);
    Lettering("DRIFT", 1.6f, [&](float x0, float y0, float x1, float y1) {
      lines.AddFlat({(x0 + x1) * 0.5f, kPaint, wordZ + (y0 + y1) * 0.5f}, x1 - x0, y1 - y0, paint);
    });
    lines.Build(root, "Lines", false);
  }
  // And on a board over the far wall, facing the start.
  {
    StaticBatch sign;
    auto board = FlatMaterial("SignBoard", {0.08f, 0.16f, 0.36f});
    auto post = FlatMaterial("SignPost", {0.55f, 0.56f, 0.58f});
    const float z = half + 2, bottom = 3, cell = 0.5f, w = cell * 20, h = cell * 7;
    for (float px : {-w * 0.4f, w * 0.4f}) sign.AddBox({px, (bottom + h) * 0.5f, z}, {0.3f, bottom + h, 0.3f}, post);
    sign.AddBox({0, bottom + h * 0.5f, z}, {w, h, 0.2f}, board);
    Lettering("DRIFT", cell, [&](float x0, float y0, float x1, float y1) {
      sign.AddBox({(x0 + x1) * 0.5f, bottom + cell + (y0 + y1) * 0.5f, z - 0.12f}, {x1 - x0, y1 - y0, 0.04f}, white);
    });
    sign.Build(scene.CreateObject("Sign", &root.transform()), "Board");
  }

  SceneObject& cars = scene.CreateObject("CarsParent", &root.transform());
  cars.transform().localPosition({0, 0, -half + 20});
  w.carsParent = cars;

  // Floodlights inside the walls, arms towards the middle.
  if (d.lampSpacing > 0) {
    SceneObject& lights = scene.CreateObject("Floodlights", &root.transform());
    std::vector<Vector3> heads;
    const int n = std::max(1, static_cast<int>(S / d.lampSpacing));
    for (int side = 0; side < 4; ++side)
      for (int i = 0; i < n; ++i) {
        const float along = -half + S * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const float across = side % 2 == 0 ? -(half - 2) : half - 2;
        const Vector3 base = side < 2 ? Vector3{across, 0, along} : Vector3{along, 0, across};
        NightObject& glow = BuildStreetLamp(scene, base, 9, {1, 0.9f, 0.75f, 1}, &lights.transform());
        const float yaw[4] = {0, 180, -90, 90};
        glow.transform().parent()->localEulerAngles({0, yaw[side], 0});
        heads.push_back(root.transform().InverseTransformPoint(glow.transform().position()));
      }
    // Each lamp's pool reaches a third of the way in; the spill keeps the middle readable.
    BuildFloodlitGround(root, heads, 0.02f, {S, std::max(d.lampSpacing * 0.75f, S / 5), 0.14f, 0.5f});
  }
  auto& air = root.AddComponent<TrackAtmosphere>();
  air.fogDay = d.look.fogDay;
  air.fogNight = d.look.fogNight;
  return w;
}

}  // namespace tv::scene
