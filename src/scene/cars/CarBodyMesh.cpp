/*
 * Cuts a car's meshes out of lofted grids by testing quads: a test looks at a quad's centre,
 * normal or place in the grid, and GridCopy takes those that pass. The lower body is lofted first,
 * because that call fills the profile from which the glasshouse, the region limits and the hinges
 * are worked out. The full body, the lamp set and the distant versions share the lamp tests, so a
 * limit changed there moves in all three. Tyres and rims use no loft; they are turned from a
 * profile about the x axis.
 */
#include "scene/cars/CarBodyMesh.h"

#include <algorithm>
#include <cmath>

namespace tv::scene {

namespace {

constexpr float kPi = 3.14159265f;

// Moves a part's vertices into its own space around `at`, and works out its bounds.
CarPart Place(MeshPtr mesh, Vector3 at) {
  // The vertices are changed in place, so the mesh must not be in use elsewhere yet. With the
  // origin at z = 0.9, a vertex at z = 0.5 becomes -0.4, and placing the part at 0.9 brings it
  // back.
  for (Vector3& v : mesh->vertices) v = v - at;
  mesh->RecalculateBounds();
  return {std::move(mesh), at};
}

// The centre of a part's bounds in car space (placed there, it sits around its origin).
Vector3 CentreOf(const Mesh& m) {
  // A cut that no quad passed has no vertices; the part then sits at the car's origin and element
  // 0 is not read.
  if (m.vertices.empty()) return {};
  Vector3 lo = m.vertices[0], hi = m.vertices[0];
  for (const Vector3& v : m.vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  return (lo + hi) * 0.5f;
}

// Copies the quads that pass the test into a mesh of their own. Parts that swing pass their hinge
// as the origin; with none given, the part is centred on its bounds.
CarPart Cut(const LoftGrid& g, const char* name, const QuadTest& test, float offset, const Vector3* origin = nullptr) {
  auto mesh = std::make_shared<Mesh>(name);
  GridCopy(*mesh).Add(g, test, 0, offset);
  return Place(mesh, origin ? *origin : CentreOf(*mesh));
}

// Where a glasshouse quad lies on the plan: u across (−1 left .. 1 right), v along
// (−1 rear .. 1 front), t up the wall (0 foot .. 1 roof edge, beyond: the roof).
struct PlanSpot {
  float u, v, t;
};
PlanSpot SpotOf(const LoftQuad& q, const LoftInput& in) {
  // The half steps take the middle of the quad. Angle 0 is straight ahead and grows towards the
  // right, so a ring of 24 puts column 0 at 7.5 degrees, just right of the car's centre line.
  const float ps = 2 * kPi * (static_cast<float>(q.col) + 0.5f) / static_cast<float>(in.ring);
  // The power pushes values towards -1 and 1, turning the circle into a rounded rectangle. In a
  // ring of 24, column 2 (37.5 degrees) gives u 0.82 and v 0.91, still windscreen, while column 3
  // gives u 0.91 and v 0.82, which is neither screen nor side and stays as the corner pillar.
  auto sp = [](float x) { return std::copysign(std::pow(std::fabs(x), 0.4f), x); };
  return {sp(std::sin(ps)), sp(std::cos(ps)), (static_cast<float>(q.row) + 0.5f) / static_cast<float>(in.glassRows)};
}

enum class Pane { None, Windscreen, Rear, Left, Right };

// Quads that match no pane stay painted, which is what forms the frame at the foot and roof edge,
// the corner pillars and the roof. Side quads within 0.07 m of pillarZ are also left out, so a
// pillar divides the side glass, though the glass before and behind it belongs to one pane.
Pane PaneOf(const LoftQuad& q, const LoftInput& in, float pillarZ) {
  const PlanSpot s = SpotOf(q, in);
  if (s.t < 0.1f || s.t > 0.9f) return Pane::None;
  if (s.v > 0.9f && std::fabs(s.u) < 0.86f) return Pane::Windscreen;
  if (s.v < -0.9f && std::fabs(s.u) < 0.8f) return Pane::Rear;
  if (std::fabs(s.u) > 0.92f && std::fabs(s.v) < 0.8f && std::fabs(q.centre.z - pillarZ) > 0.07f)
    return s.u < 0 ? Pane::Left : Pane::Right;
  return Pane::None;
}

// The regions of the lower body, from the quad's centre and normal.
struct Regions {
  // Held by reference, so a Regions must not outlive the input it was made from; the profile is a
  // copy.
  const LoftInput& in;
  LoftProfile pf;
  float doorFront, doorRear, lampH;

  // Position alone would also take the top surface near the nose; the normal keeps only quads
  // facing within about 70 degrees of straight ahead.
  bool nose(const LoftQuad& q) const { return q.centre.z > pf.noseZ - 0.45f && q.normal.z > 0.35f; }
  bool tail(const LoftQuad& q) const { return q.centre.z < pf.tailZ + 0.4f && q.normal.z < -0.35f; }
  bool lampBand(const LoftQuad& q) const {
    // The band is the same on both sides and at both ends; head and rearLamp add the end and the
    // side. With a half width of 0.9 it runs from 0.45 to 0.81 m off the centre line.
    const float ax = std::fabs(q.centre.x);
    return ax > 0.5f * pf.halfWidth && ax < 0.9f * pf.halfWidth && std::fabs(q.centre.y - pf.lampY) < lampH;
  }
  bool head(const LoftQuad& q, float side) const { return nose(q) && lampBand(q) && q.centre.x * side > 0; }
  bool rearLamp(const LoftQuad& q, float side) const { return tail(q) && lampBand(q) && q.centre.x * side > 0; }
  bool grille(const LoftQuad& q) const {
    // The limit of 0.44 stays inside the lamps' 0.5, so no quad is both grille and lamp.
    return nose(q) && std::fabs(q.centre.x) < 0.44f * pf.halfWidth && q.centre.y > pf.lampY - 0.12f &&
           q.centre.y < pf.lampY + 0.05f;
  }
  bool plate(const LoftQuad& q, bool front) const {
    return (front ? nose(q) : tail(q)) && std::fabs(q.centre.x) < 0.27f && q.centre.y < pf.bumperTopY - 0.02f &&
           q.centre.y > pf.bumperTopY - 0.19f;
  }
  bool bumper(const LoftQuad& q, bool front) const {
    // Only the distance from the end counts here, not the facing, so the bumper wraps round the
    // corners. The normal test below drops the underside, and the plate's quads are left out to
    // form its recess.
    const bool end = front ? q.centre.z > pf.noseZ - 0.55f : q.centre.z < pf.tailZ + 0.5f;
    return end && q.centre.y < pf.bumperTopY && q.normal.y > -0.5f && !plate(q, front);
  }
  bool door(const LoftQuad& q, float side) const {
    // side is 1 for the right and -1 for the left, which lets one test serve both doors.
    return q.normal.x * side > 0.55f && q.centre.z < doorFront && q.centre.z > doorRear &&
           q.centre.y > in.bottomY + 0.14f && q.centre.y < pf.waistY - 0.03f;
  }
  bool bonnet(const LoftQuad& q) const {
    return q.normal.y > 0.6f && q.centre.z > pf.cabinFrontZ + 0.06f && q.centre.z < pf.noseZ - 0.22f &&
           std::fabs(q.centre.x) < 0.84f * pf.halfWidth;
  }
};

// The profile must already be filled by LoftLowerBody, since the door and lamp limits are derived
// from it here.
Regions MakeRegions(const LoftInput& in, const LoftProfile& pf) {
  Regions r{in, pf, 0, 0, 0};
  const float cabinL = pf.cabinFrontZ - pf.cabinRearZ;
  const float archR = in.wheelRadius * 1.12f + 0.04f;
  // The door ends at the cabin's front or short of the wheel arch, whichever is further back. With
  // wheels of 0.32 the arch is about 0.40, so a front axle at 1.3 allows up to 0.86; a cabin front
  // at 0.8 asks for 0.85 and wins.
  r.doorFront = std::min(pf.cabinFrontZ + 0.05f, in.frontAxleZ - archR - 0.04f);
  r.doorRear = std::max(pf.cabinFrontZ - cabinL * 0.55f, in.rearAxleZ + archR + 0.04f);
  // This is half the band's height: 0.7 m from the underside to the front's top gives 0.07, so
  // lamps 0.14 m high.
  r.lampH = std::clamp((pf.frontTopY - in.bottomY) * 0.1f, 0.045f, 0.12f);
  return r;
}

// A box with its faces turned inwards (seen from inside it).
MeshPtr InsideBox(Vector3 size, Vector3 centre, const char* name) {
  MeshPtr box = Meshes::Box(size, 1);
  auto m = std::make_shared<Mesh>(name);
  m->vertices = box->vertices;
  for (Vector3& v : m->vertices) v = v + centre;
  for (const auto& sub : box->submeshes) {
    std::vector<uint32_t> flipped = sub;
    // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1. The normals are worked
    // out afterwards so that they point inwards too.
    for (size_t i = 0; i + 2 < flipped.size(); i += 3) std::swap(flipped[i + 1], flipped[i + 2]);
    m->submeshes.push_back(std::move(flipped));
  }
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace

CarBodyMeshes BuildCarBody(const LoftInput& in) {
  CarBodyMeshes out;
  out.bottomY = in.bottomY;
  // Fills out.profile, which the reference below and all later steps read, so it has to run before
  // them.
  const LoftGrid lower = LoftLowerBody(in, out.profile);
  const LoftProfile& pf = out.profile;
  out.waistY = pf.waistY;
  out.roofY = pf.roofY;
  out.cabinFrontZ = pf.cabinFrontZ;
  out.cabinRearZ = pf.cabinRearZ;
  const LoftGrid glass = LoftGlasshouse(in, pf);
  const Regions reg = MakeRegions(in, pf);
  const float pillarZ = reg.doorRear;
  auto pane = [&](const LoftQuad& q) { return PaneOf(q, in, pillarZ); };

  // The shell: paint, with the openings the doors and bonnet cover in the dark slot.
  auto body = std::make_shared<Mesh>("CarBody");
  // The two calls below split the lower grid by this test and its opposite, so each quad lands in
  // one slot and the shell has no hole behind an open door.
  auto opening = [&](const LoftQuad& q) { return reg.door(q, 1) || reg.door(q, -1) || reg.bonnet(q); };
  GridCopy shell(*body);
  shell.Add(lower, [&](const LoftQuad& q) { return !opening(q); }, 0);
  shell.Add(lower, opening, 1);
  GridCopy(*body).Add(glass, [&](const LoftQuad& q) { return pane(q) == Pane::None; }, 0);
  if (in.shape.cargoBox) GridCopy(*body).Add(LoftCargoBox(in, pf), {}, 0);
  body->RecalculateNormals();
  body->RecalculateBounds();
  out.body = body;

  // Glass sits in the shell's openings; each pane is its own part so it can break alone.
  auto paneCut = [&](const char* name, Pane which) {
    // Uses the same pane test as the shell, with no offset, so the glass fills exactly the quads
    // the shell left out.
    return Cut(glass, name, [&, which](const LoftQuad& q) { return pane(q) == which; }, 0);
  };
  out.windscreen = paneCut("Windscreen", Pane::Windscreen);
  out.rearWindow = paneCut("RearWindow", Pane::Rear);
  out.windowL = paneCut("WindowL", Pane::Left);
  out.windowR = paneCut("WindowR", Pane::Right);

  // Panels lie a few millimetres proud of the shell, so they hide the openings.
  for (float side : {-1.0f, 1.0f}) {
    // On the door's front edge at mid height, so turning the door's object about its y axis swings
    // it like a real one.
    const Vector3 hinge{side * pf.halfWidth, (in.bottomY + pf.waistY) * 0.5f, reg.doorFront};
    CarPart door = Cut(lower, side < 0 ? "DoorL" : "DoorR", [&, side](const LoftQuad& q) { return reg.door(q, side); },
                       0.006f, &hinge);
    (side < 0 ? out.doorL : out.doorR) = door;
    // In car space, not relative to the door's hinge; a mirror hung under the door must have the
    // hinge subtracted.
    const Vector3 mirrorAt{side * (pf.halfWidth + 0.08f), pf.waistY + 0.04f, reg.doorFront - 0.12f};
    MeshPtr mirror = Meshes::Box({0.1f, 0.09f, 0.14f}, 2);
    (side < 0 ? out.mirrorL : out.mirrorR) = CarPart{mirror, mirrorAt};
    (side < 0 ? out.headL : out.headR) =
        Cut(lower, side < 0 ? "HeadLampL" : "HeadLampR", [&, side](const LoftQuad& q) { return reg.head(q, side); }, 0.008f);
    (side < 0 ? out.tailL : out.tailR) = Cut(
        lower, side < 0 ? "TailLampL" : "TailLampR", [&, side](const LoftQuad& q) { return reg.rearLamp(q, side); }, 0.008f);
  }
  // The z matches the rear limit in the bonnet test; move both together or the bonnet will not
  // turn about its edge.
  const Vector3 bonnetHinge{0, pf.waistY, pf.cabinFrontZ + 0.06f};
  out.bonnet = Cut(lower, "Bonnet", [&](const LoftQuad& q) { return reg.bonnet(q); }, 0.006f, &bonnetHinge);
  // The bumper test leaves out only the plate, so a quad can also be lamp or grille. The larger
  // offset decides what shows there: 14 mm for bumpers against 8 for lamps and 6 for panels.
  out.bumperF = Cut(lower, "BumperF", [&](const LoftQuad& q) { return reg.bumper(q, true); }, 0.014f);
  out.bumperR = Cut(lower, "BumperR", [&](const LoftQuad& q) { return reg.bumper(q, false); }, 0.014f);
  out.grille = Cut(lower, "Grille", [&](const LoftQuad& q) { return reg.grille(q); }, 0.006f);
  // Plates sit in recesses the bumpers leave open.
  out.plateF = Cut(lower, "PlateF", [&](const LoftQuad& q) { return reg.plate(q, true); }, 0.004f);
  out.plateR = Cut(lower, "PlateR", [&](const LoftQuad& q) { return reg.plate(q, false); }, 0.004f);

  // The inside: a tub up to the window line and a lining under the roof.
  const float cabinL = pf.cabinFrontZ - pf.cabinRearZ;
  // The tub starts 0.1 above the underside, and the 0.12 taken off its height leaves its rim 0.02
  // below the window line.
  const Vector3 tubSize{pf.halfWidth * 1.7f, pf.waistY - in.bottomY - 0.12f, cabinL * 0.92f};
  auto cabin = std::make_shared<Mesh>("CarCabin");
  cabin->submeshes.resize(2);
  auto addInside = [&](const MeshPtr& part, size_t slot) {
    // Indices count from the part's own first vertex, so they are shifted by what is already
    // stored: after 24 vertices, index 0 becomes 24. Normals are carried over because the cabin's
    // are not recalculated.
    const uint32_t base = static_cast<uint32_t>(cabin->vertices.size());
    cabin->vertices.insert(cabin->vertices.end(), part->vertices.begin(), part->vertices.end());
    cabin->normals.insert(cabin->normals.end(), part->normals.begin(), part->normals.end());
    for (const auto& sub : part->submeshes)
      for (uint32_t i : sub) cabin->submeshes[slot].push_back(base + i);
  };
  addInside(InsideBox(tubSize, {0, in.bottomY + 0.1f + tubSize.y * 0.5f, (pf.cabinFrontZ + pf.cabinRearZ) * 0.5f},
                      "Tub"),
            0);
  const float liningY = pf.roofY - 0.05f;
  // The lining shrinks with the roof: a taper of 0.1 leaves 0.74 of the cabin's length. The taper
  // must stay below about 0.56 for that length to remain positive.
  addInside(InsideBox({pf.halfWidth * 1.5f * (1 - in.shape.roofNarrow), 0.02f, cabinL * (0.9f - in.shape.roofTaper * 1.6f)},
                      {0, liningY, (pf.cabinFrontZ + pf.cabinRearZ) * 0.5f}, "Lining"),
            1);
  cabin->RecalculateBounds();
  out.cabin = cabin;
  return out;
}

// The result stays in car space, so it belongs at the car's origin. Its offset of 12 mm puts it in
// front of the 8 mm lamp clusters.
MeshPtr BuildLampSet(const LoftInput& in) {
  LoftProfile pf;
  const LoftGrid lower = LoftLowerBody(in, pf);
  const Regions reg = MakeRegions(in, pf);
  // Splits each cluster across its width: from 0.5 to 0.78 of the half width is headlight or stop
  // lamp, from there to 0.9 is indicator.
  auto outer = [&](const LoftQuad& q) { return std::fabs(q.centre.x) > 0.78f * pf.halfWidth; };
  auto mesh = std::make_shared<Mesh>("Lamps");
  GridCopy copy(*mesh);
  copy.Add(lower, [&](const LoftQuad& q) { return (reg.head(q, 1) || reg.head(q, -1)) && !outer(q); }, 0, 0.012f);
  for (int side : {-1, 1})
    copy.Add(lower, [&, side](const LoftQuad& q) {
      // One slot takes the front and rear quads of a side, so both ends of an indicator light
      // together.
      return (reg.head(q, static_cast<float>(side)) || reg.rearLamp(q, static_cast<float>(side))) && outer(q);
    }, side < 0 ? 1 : 2, 0.012f);
  copy.Add(lower, [&](const LoftQuad& q) { return (reg.rearLamp(q, 1) || reg.rearLamp(q, -1)) && !outer(q); }, 3, 0.012f);
  mesh->RecalculateBounds();
  return mesh;
}

MeshPtr BuildCarLod(const LoftInput& base, int level) {
  LoftInput in = base;
  const int stations[3] = {22, 10, 5}, ring[3] = {24, 14, 8}, rows[3] = {5, 3, 2};
  // Must come before the tables are indexed; a level of 7 is treated as 2.
  level = std::clamp(level, 0, 2);
  in.stations = stations[level];
  in.ring = ring[level];
  in.glassRows = rows[level];
  LoftProfile pf;
  const LoftGrid lower = LoftLowerBody(in, pf);
  const LoftGrid glass = LoftGlasshouse(in, pf);
  const Regions reg = MakeRegions(in, pf);
  auto mesh = std::make_shared<Mesh>("CarLod" + std::to_string(level));
  auto trim = [&](const LoftQuad& q) {
    return reg.bumper(q, true) || reg.bumper(q, false) || reg.grille(q) || reg.head(q, 1) || reg.head(q, -1) ||
           reg.rearLamp(q, 1) || reg.rearLamp(q, -1);
  };
  GridCopy lowerCopy(*mesh);
  lowerCopy.Add(lower, trim, 0);
  lowerCopy.Add(lower, [&](const LoftQuad& q) { return !trim(q); }, 1);
  // The far versions keep the windows as dark bands; pane tests need the fine ring.
  auto glassy = [&](const LoftQuad& q) {
    const PlanSpot s = SpotOf(q, in);
    // With 5 rows the lowest has t = 0.1 and stays painted, while the others are glass. With 3 or
    // 2 rows the whole wall is glass, up to the roof.
    return s.t > 0.1f && s.t < 0.95f;
  };
  GridCopy glassCopy(*mesh);
  glassCopy.Add(glass, glassy, 2);
  glassCopy.Add(glass, [&](const LoftQuad& q) { return !glassy(q); }, 1);
  if (in.shape.cargoBox) GridCopy(*mesh).Add(LoftCargoBox(in, pf), {}, 1);
  mesh->RecalculateBounds();
  return mesh;
}

namespace {

// Turns a profile of (x, radius) points about the x axis; faces outward.
MeshPtr Lathe(const char* name, const std::vector<Vector2>& profile, int segments) {
  auto m = std::make_shared<Mesh>(name);
  const int n = static_cast<int>(profile.size());
  // The last ring repeats the first, so the triangles need no wrap-around: 10 points and 28
  // segments make 290 vertices.
  for (int k = 0; k <= segments; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    for (const Vector2& p : profile) m->vertices.push_back({p.x, p.y * std::cos(a), p.y * std::sin(a)});
  }
  std::vector<uint32_t> tris;
  for (int k = 0; k < segments; ++k)
    for (int i = 0; i + 1 < n; ++i) {
      // a and b are neighbours on one ring, c and d the same points on the next: with 10 points, k
      // = 2 and i = 3 give 23, 24, 33 and 34.
      const uint32_t a = static_cast<uint32_t>(k * n + i), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->SetTriangles(std::move(tris));
  m->RecalculateNormals();
  // Faces outward whichever way the profile runs: the widest point's normal points away from the axis.
  size_t widest = 0;
  for (size_t i = 0; i < profile.size(); ++i)
    if (profile[i].y > profile[widest].y) widest = i;
  // The first ring holds the profile's points in order, so a profile index is also a vertex index.
  // The tyre's and rim's profiles run in opposite directions across the width, so one of them gets
  // flipped.
  const Vector3 radial{0, m->vertices[widest].y, m->vertices[widest].z};
  if (Vector3::Dot(m->normals[widest], radial) < 0) {
    for (size_t i = 0; i + 2 < m->submeshes[0].size(); i += 3) std::swap(m->submeshes[0][i + 1], m->submeshes[0][i + 2]);
    m->RecalculateNormals();
  }
  m->RecalculateBounds();
  return m;
}

}  // namespace

MeshPtr BuildTyre(float R, float W, int segments) {
  // The profile below is mirrored about the middle and left open between the beads, where the rim
  // goes.
  const float h = W * 0.5f;
  // From the inner bead over the sidewall, shoulder and tread to the other bead.
  const std::vector<Vector2> profile{{h * 0.86f, R * 0.66f}, {h, R * 0.78f},       {h * 0.98f, R * 0.9f},
                                     {h * 0.86f, R * 0.97f}, {h * 0.6f, R},        {-h * 0.6f, R},
                                     {-h * 0.86f, R * 0.97f}, {-h * 0.98f, R * 0.9f}, {-h, R * 0.78f},
                                     {-h * 0.86f, R * 0.66f}};
  return Lathe("Tyre", profile, segments);
}

// R is the rim's own radius, not the tyre's.
MeshPtr BuildRim(float R, float W, int spokes, int segments) {
  const float h = W * 0.5f;
  // The barrel inside the tyre and a dished face on each side down to the hub.
  const std::vector<Vector2> profile{{-h * 0.9f, R * 0.15f}, {-h * 0.75f, R * 0.25f}, {-h * 0.62f, R * 0.86f},
                                     {-h * 0.9f, R * 0.97f}, {-h * 0.88f, R},          {h * 0.88f, R},
                                     {h * 0.9f, R * 0.97f},  {h * 0.62f, R * 0.86f},   {h * 0.75f, R * 0.25f},
                                     {h * 0.9f, R * 0.15f}};
  MeshPtr rim = Lathe("Rim", profile, segments);
  // Spokes stand out on both faces, so the rim reads the same from either side.
  for (int s = 0; s < spokes; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(spokes);
    // Moved out by 0.52 R below, the spoke spans 0.19 to 0.85 of the radius, from the hub to just
    // inside the dish's edge. Its width runs right through the rim, which is why one box shows on
    // both faces.
    MeshPtr spoke = Meshes::Box({W * 0.96f, R * 0.66f, R * 0.13f});
    const uint32_t base = static_cast<uint32_t>(rim->vertices.size());
    for (const Vector3& v : spoke->vertices) {
      const Vector3 p{v.x, v.y + R * 0.52f, v.z};
      // Turns the spoke about the wheel's axis; five spokes stand 72 degrees apart.
      rim->vertices.push_back({p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)});
    }
    for (const auto& sub : spoke->submeshes)
      for (uint32_t i : sub) rim->submeshes[0].push_back(base + i);
  }
  // The spokes' vertices were added without normals, so these must be worked out again once all
  // spokes are in.
  rim->RecalculateNormals();
  rim->RecalculateBounds();
  return rim;
}

}  // namespace tv::scene
