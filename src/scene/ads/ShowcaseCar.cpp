#include "scene/ads/ShowcaseCar.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "scene/cars/CarBodyMesh.h"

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
  Piece(s, t, "Floor", {0, -0.03f, 0}, Meshes::Cylinder(size.z * 0.85f, 0.06f, 48), Paint("Standard", "ShowFloor", {0.16f, 0.17f, 0.2f, 1}));

  const CarBodyMeshes body = BuildCarBody(size, spec.shape, spec.shape.clearance);
  Color paint = spec.paint;
  paint.a = 1;
  MaterialPtr bodyPaint = Paint("Standard", "ShowPaint", paint);
  bodyPaint->SetColor("_SpecColor", {0.6f, 0.6f, 0.6f, 1});
  Piece(s, t, "Body", {}, body.body, bodyPaint);
  Piece(s, t, "Cabin", {}, body.cabin, Paint("Standard", "ShowCabin", {0.08f, 0.08f, 0.09f, 1}));
  Piece(s, t, "Windows", {}, body.glass, Paint("Transparent", "ShowGlass", {0, 0, 0, 0.35f}));
  const MaterialPtr trim = Paint("Standard", "ShowTrim", {0.12f, 0.12f, 0.13f, 1});
  const float halfL = size.z * 0.5f, bumperY = body.bottomY + 0.12f;
  Piece(s, t, "FrontBumper", {0, bumperY, halfL + 0.03f}, Meshes::Box({size.x * 0.96f, 0.18f, 0.1f}, 2), trim);
  Piece(s, t, "RearBumper", {0, bumperY, -halfL - 0.03f}, Meshes::Box({size.x * 0.96f, 0.18f, 0.1f}, 2), trim);
  const MaterialPtr tyre = Paint("Standard", "ShowTyre", {0.06f, 0.06f, 0.06f, 1});
  const MaterialPtr rim = Paint("Standard", "ShowRim", {0.72f, 0.74f, 0.76f, 1});
  for (const vehicle::AxleSettings* axle : {&spec.settings.front, &spec.settings.rear})
    for (int side = -1; side <= 1; side += 2) {
      const float r = axle->wheelRadius, w = axle->wheelWidth;
      const Vector3 at{static_cast<float>(side) * axle->halfTrack, r, axle->z};
      Piece(s, t, "Tyre", at, Meshes::Cylinder(r, w, 20), tyre).transform().localEulerAngles({0, 0, 90});
      Piece(s, t, "Rim", at, Meshes::Cylinder(r * 0.64f, w * 1.04f, 16), rim).transform().localEulerAngles({0, 0, 90});
    }
  return root;
}

}  // namespace tv::scene
