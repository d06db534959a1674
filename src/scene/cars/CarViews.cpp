#include "scene/cars/CarViews.h"

#include <algorithm>

#include "cameras/CameraDependent.h"
#include "cameras/CarBackCameraCorrector.h"
#include "cameras/DriverCamera.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv::scene {

namespace {

// A box of trim between two points of the car's space, `thick` across.
SceneObject& Strut(Scene& s, SceneObject& parent, const char* name, Vector3 from, Vector3 to, Vector2 thick,
                   const MaterialPtr& m) {
  SceneObject& o = s.CreateObject(name, &parent.transform());
  o.layer(Layers::PlayerCar);
  o.transform().localPosition((from + to) * 0.5f);
  o.transform().localRotation(Quaternion::LookRotation(to - from, Vector3::up()));
  o.AddComponent<MeshFilter>().sharedMesh = Meshes::Box({thick.x, thick.y, (to - from).magnitude()});
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
  return o;
}

SceneObject& Block(Scene& s, SceneObject& parent, const char* name, Vector3 at, MeshPtr mesh, const MaterialPtr& m) {
  SceneObject& o = s.CreateObject(name, &parent.transform());
  o.layer(Layers::PlayerCar);
  o.transform().localPosition(at);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
  return o;
}

// The cabin seen from the driver's seat, as one group under the car.
SceneObject& BuildCabinFrame(Scene& s, const CarViewParts& p) {
  const CarBodyMeshes& b = p.body;
  SceneObject& cabin = s.CreateObject("CabinFrame", &p.car.transform());
  cabin.layer(Layers::PlayerCar);
  const float halfW = p.size.x * 0.5f;
  const float cabinL = b.cabinFrontZ - b.cabinRearZ;
  const float roofFrontZ = b.cabinFrontZ - cabinL * p.shape.roofTaper;
  const float roofRearZ = b.cabinRearZ + cabinL * p.shape.roofTaper;
  const float roofHalfW = halfW * (1 - p.shape.roofNarrow);
  const float roofInY = b.roofY - 0.05f;
  const MaterialPtr& m = p.trim;
  for (int side = -1; side <= 1; side += 2) {
    const char* pillar = side < 0 ? "PillarL" : "PillarR";
    Strut(s, cabin, pillar, {side * (halfW - 0.07f), b.waistY, b.cabinFrontZ - 0.02f},
          {side * (roofHalfW - 0.06f), roofInY, roofFrontZ}, {0.09f, 0.07f}, m);
    Strut(s, cabin, side < 0 ? "DoorTopL" : "DoorTopR", {side * (halfW - 0.07f), b.waistY, b.cabinRearZ},
          {side * (halfW - 0.07f), b.waistY, b.cabinFrontZ}, {0.12f, 0.07f}, m);
  }
  Strut(s, cabin, "Header", {-roofHalfW, roofInY, roofFrontZ}, {roofHalfW, roofInY, roofFrontZ}, {0.14f, 0.1f}, m);
  Block(s, cabin, "Headliner", {0, roofInY + 0.01f, (roofFrontZ + roofRearZ) * 0.5f},
        Meshes::Box({roofHalfW * 2, 0.03f, std::max(0.2f, roofFrontZ - roofRearZ)}), m);
  // The dashboard's top runs forward to the windscreen's foot.
  Block(s, cabin, "DashTop", {0, b.waistY + 0.01f, b.cabinFrontZ - 0.2f}, Meshes::Box({halfW * 1.8f, 0.05f, 0.4f}), m);
  Block(s, cabin, "Mirror", {0, roofInY - 0.11f, roofFrontZ - 0.1f}, Meshes::Box({0.24f, 0.07f, 0.03f}), m);
  // The instrument hood and its two dials in front of the driver.
  const float dialZ = b.cabinFrontZ - 0.42f;
  Block(s, cabin, "InstrumentHood", {p.driverX, b.waistY + 0.07f, dialZ + 0.04f}, Meshes::Box({0.42f, 0.04f, 0.16f}), m);
  auto dialFace = std::make_shared<Material>("Emissive", "Dial");
  dialFace->color({0.85f, 0.88f, 0.9f, 1});
  dialFace->SetColor("_EmissionColor", {0.35f, 0.5f, 0.6f, 1});
  for (int side = -1; side <= 1; side += 2) {
    SceneObject& dial = Block(s, cabin, side < 0 ? "DialL" : "DialR", {p.driverX + side * 0.1f, b.waistY + 0.0f, dialZ},
                              Meshes::Cylinder(0.065f, 0.01f, 20), dialFace);
    dial.transform().localEulerAngles({-70, 0, 0});
  }
  return cabin;
}

}  // namespace

void DressCarForViews(Scene& s, const CarViewParts& p) {
  // Cars are drawn between their physics steps, so they glide rather than judder.
  if (auto* body = p.car.GetComponent<RigidBody>()) body->interpolation(Interpolation::Interpolate);

  auto& driver = p.driverCamera.AddComponent<DriverCamera>();
  driver.camera = p.driverCamera.GetComponent<Camera>();
  driver.drivetrain = p.car.GetComponent<vehicle::Drivetrain>();
  driver.fade = Texture::Solid(Color::white(), "Fade");
  driver.limitAngleY = driver.limitAngleZ = 12;  // degrees of tilt the view follows
  driver.smoothing = 6;
  if (driver.camera) driver.camera->fieldOfView = 60;

  // The chase camera sits further back and higher for a longer, taller car.
  SceneObject& corrector = s.CreateObject("CameraCorrector", &p.car.transform());
  auto& c = corrector.AddComponent<CarBackCameraCorrector>();
  c.distance = 6.4f * std::clamp(p.size.z / 4.3f, 0.85f, 1.4f);
  c.height = 1.4f * std::clamp(p.size.y / 1.45f, 0.9f, 1.5f);
  c.enabled(false);  // the run start switches it on

  CameraDependent& views = CameraDependent::For(p.car);
  views.AddInterior(BuildCabinFrame(s, p));
  views.AddExterior(p.shell);
}

}  // namespace tv::scene
