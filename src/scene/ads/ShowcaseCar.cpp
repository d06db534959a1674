/*
 * Assembles a display model of a garage car as a tree of plain mesh objects under one root. The
 * car's spec is turned into a loft description, BuildCarBody cuts the parts from it, and Piece
 * hangs them on the root at the offsets that came with them. The root's origin is on the ground
 * under the car, so heights are measured up from the floor's top. Parts meant to look alike share
 * one material.
 */
#include "scene/ads/ShowcaseCar.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "scene/cars/CarBodyMesh.h"
#include "scene/cars/CarPaint.h"

namespace tv::scene {

namespace {

MaterialPtr Paint(const char* shader, const char* name, Color c) {
  auto m = std::make_shared<Material>(shader, name);
  m->color(c);
  return m;
}

SceneObject& Piece(Scene& s, Transform& parent, const char* name, Vector3 at, MeshPtr mesh, const MaterialPtr& m) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.transform().localPosition(at);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
  return o;
}

}  // namespace

SceneObject& BuildShowcaseCar(Scene& s, Transform& parent, const PlayerCarSpec& spec) {
  SceneObject& root = s.CreateObject("Showcase_" + spec.name, &parent);
  Transform& t = root.transform();
  const Vector3 size = spec.settings.body.size;
  // The disc is 0.06 thick and centred 0.03 below the root, so its top lies at y = 0, where the
  // tyres, centred one radius up, touch it.
  Piece(s, t, "Floor", {0, -0.03f, 0}, Meshes::Cylinder(size.z * 0.85f, 0.06f, 48), Paint("Standard", "ShowFloor", {0.16f, 0.17f, 0.2f, 1}));

  LoftInput loft;
  loft.size = size;
  loft.shape = spec.shape;
  loft.bottomY = spec.shape.clearance;
  loft.frontAxleZ = spec.settings.front.z;
  loft.rearAxleZ = spec.settings.rear.z;
  // The loft takes a single wheel radius, so the larger axle decides: 0.30 in front and 0.33
  // behind give 0.33 for both.
  loft.wheelRadius = std::max(spec.settings.front.wheelRadius, spec.settings.rear.wheelRadius);
  loft.wheelCentreY = loft.wheelRadius;
  const CarBodyMeshes body = BuildCarBody(loft);
  Color paint = spec.paint;
  paint.a = 1;
  MaterialPtr bodyPaint = Paint("Standard", "ShowPaint", paint);
  CarPaintFinish(*bodyPaint);
  Piece(s, t, "Body", {}, body.body, bodyPaint);
  Piece(s, t, "Cabin", {}, body.cabin, Paint("Standard", "ShowCabin", {0.08f, 0.08f, 0.09f, 1}));
  const MaterialPtr glass = Paint("Transparent", "ShowGlass", {0, 0, 0, 0.35f});
  for (const CarPart* pane : {&body.windscreen, &body.rearWindow, &body.windowL, &body.windowR})
    Piece(s, t, "Window", pane->at, pane->mesh, glass);
  const MaterialPtr trim = Paint("Standard", "ShowTrim", {0.12f, 0.12f, 0.13f, 1});
  for (const CarPart* part : {&body.bumperF, &body.bumperR, &body.grille}) Piece(s, t, "Trim", part->at, part->mesh, trim);
  // These are cut from the same loft as the shell and must share its material, or the doors and
  // bonnet would stand out in another colour.
  for (const CarPart* part : {&body.doorL, &body.doorR, &body.bonnet, &body.mirrorL, &body.mirrorR})
    Piece(s, t, "Panel", part->at, part->mesh, bodyPaint);
  const MaterialPtr head = Paint("Emissive", "ShowLamp", {1, 1, 0.95f, 1});
  const MaterialPtr tail = Paint("Emissive", "ShowTailLamp", {0.85f, 0.05f, 0.03f, 1});
  for (const CarPart* part : {&body.headL, &body.headR}) Piece(s, t, "Lamp", part->at, part->mesh, head);
  for (const CarPart* part : {&body.tailL, &body.tailR}) Piece(s, t, "Lamp", part->at, part->mesh, tail);
  const MaterialPtr tyre = Paint("Standard", "ShowTyre", {0.06f, 0.06f, 0.06f, 1});
  const MaterialPtr rim = Paint("Standard", "ShowRim", {0.72f, 0.74f, 0.76f, 1});
  for (const vehicle::AxleSettings* axle : {&spec.settings.front, &spec.settings.rear})
    for (int side = -1; side <= 1; side += 2) {
      const float r = axle->wheelRadius, w = axle->wheelWidth;
      const Vector3 at{static_cast<float>(side) * axle->halfTrack, r, axle->z};
      Piece(s, t, "Tyre", at, BuildTyre(r, w), tyre);
      // BuildTyre puts its inner bead at 0.66 of the tyre's radius, so a rim of that radius meets
      // it; change the two together. The rim is symmetric across its width and needs no mirroring
      // for the other side.
      Piece(s, t, "Rim", at, BuildRim(r * 0.66f, w * 0.9f, 5), rim);
    }
  return root;
}

}  // namespace tv::scene
