#include "scene/cars/CarViews.h"

#include <algorithm>
#include <cmath>

#include "cameras/CameraDependent.h"
#include "cameras/CameraClearsToFog.h"
#include "cameras/CameraDrawsEveryOtherFrame.h"
#include "cameras/CameraFovFromParent.h"
#include "car/dashboard/DashBoard.h"
#include "cameras/CarBackCameraCorrector.h"
#include "cameras/DriverCamera.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/base/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/Drivetrain.h"
#include "scene/cars/CabinGauges.h"
#include "scene/cars/WheelAndGlassEffects.h"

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

// A round bar along the car's x, `length` long: the dashboard's and the hood's
// rounded edges, so the light rolls over them instead of stopping at a box's corner.
SceneObject& Roll(Scene& s, SceneObject& parent, const char* name, Vector3 at, float radius, float length,
                  const MaterialPtr& m) {
  SceneObject& o = Block(s, parent, name, at, Meshes::Cylinder(radius, length, 14), m);
  o.transform().localEulerAngles({0, 0, 90});
  return o;
}

// The cabin's moulded plastic with a soft sheen, so the pillars, roof edge and
// dashboard read as shapes against the glass rather than as black cut-outs. The
// dashboard is the darker, as it is in a car: it must not mirror in the windscreen.
MaterialPtr CabinMoulding(const char* name, float grey) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color({grey, grey, grey * 1.05f, 1});
  m->SetColor("_SpecColor", {0.22f, 0.22f, 0.22f, 1});
  m->SetFloat("_Glossiness", 0.4f);
  return m;
}

constexpr float kDialRadius = 0.065f, kDialThickness = 0.01f;  // m

Transform* Deep(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* f = Deep(*c, name)) return f;
  }
  return nullptr;
}

constexpr int kMirrorWidth = 256, kMirrorHeight = 96;  // px: a low picture keeps it cheap

// The rear-view mirror's glass shows the road behind, drawn into a small texture by a
// camera of its own looking back: no shadow pass of its own, a short far plane, only the world and
// the traffic. It sits in the cabin, so it draws only in the driver's view.
TexturePtr BuildRearViewMirror(Scene& s, SceneObject& mirror) {
  SceneObject& eye = s.CreateObject("MirrorCamera", &mirror.transform());
  eye.layer(Layers::PlayerCar);
  eye.transform().localEulerAngles({4, 180, 0});  // back, a little down to the road
  auto& c = eye.AddComponent<Camera>();
  c.targetTexture = std::make_shared<RenderTexture>(kMirrorWidth, kMirrorHeight);
  c.targetTexture->readBack = false;  // only ever shown on the glass
  c.cullingMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::FixedParts) | Layers::Mask(Layers::LooseParts);
  c.clearFlags = CameraClearFlags::SolidColor;
  eye.AddComponent<CameraClearsToFog>();  // the sky behind, by day and by night
  // A second view of the world every frame costs a software rasteriser nearly a tenth
  // of the frame; the glass keeps the last picture between.
  eye.AddComponent<CameraDrawsEveryOtherFrame>();
  c.fieldOfView = 16;
  c.nearClipPlane = 1.5f;  // m: past the car's own rear
  c.farClipPlane = 100;  // the cars that matter behind, not the road's far end
  // The glass: a quad on the mirror's face towards the driver, the picture flipped
  // left to right as a mirror shows it.
  MeshPtr glass = Meshes::Quad(0.22f, 0.055f)->Clone();
  for (Vector2& uv : glass->uv) uv.x = 1 - uv.x;
  glass->MarkChanged();
  auto look = std::make_shared<Material>("Unlit", "MirrorGlass");
  look->color(Color::white());
  look->SetTexture("_Texture01", c.targetTexture->texture);
  Block(s, mirror, "MirrorGlass", {0, 0, -0.016f}, std::move(glass), look);
  return c.targetTexture->texture;
}

// The door mirrors get glass on their backs showing the rear-view picture, a shade
// darker; shown only from the seat, where that picture is drawn.
void GlazeDoorMirrors(Scene& s, SceneObject& car, const TexturePtr& picture, CameraDependent& views) {
  auto look = std::make_shared<Material>("Unlit", "DoorMirrorGlass");
  look->color({0.8f, 0.82f, 0.85f, 1});
  look->SetTexture("_Texture01", picture);
  for (const char* name : {"MirrorL", "MirrorR"}) {
    Transform* mirror = Deep(car.transform(), name);
    const MeshFilter* shape = mirror ? mirror->gameObject().GetComponent<MeshFilter>() : nullptr;
    if (!shape || !shape->sharedMesh) continue;
    const Bounds b = shape->sharedMesh->bounds();
    MeshPtr glass = Meshes::Quad(b.size().x * 0.85f, b.size().y * 0.75f)->Clone();
    for (Vector2& uv : glass->uv) uv.x = 1 - uv.x;
    glass->MarkChanged();
    SceneObject& o = Block(s, mirror->gameObject(), "MirrorGlass", {b.center.x, b.center.y, b.min().z - 0.003f},
                           std::move(glass), look);
    o.layer(mirror->gameObject().layer());
    views.AddInterior(o);
  }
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
  const float roofInY = b.roofY - 0.03f;
  const MaterialPtr m = CabinMoulding("CabinMoulding", 0.2f), dashLook = CabinMoulding("DashMoulding", 0.085f);
  for (int side = -1; side <= 1; side += 2) {
    const char* pillar = side < 0 ? "PillarL" : "PillarR";
    Strut(s, cabin, pillar, {side * (halfW - 0.07f), b.waistY, b.cabinFrontZ - 0.02f},
          {side * (roofHalfW - 0.06f), roofInY, roofFrontZ}, {0.09f, 0.07f}, m);
    Strut(s, cabin, side < 0 ? "DoorTopL" : "DoorTopR", {side * (halfW - 0.07f), b.waistY, b.cabinRearZ},
          {side * (halfW - 0.07f), b.waistY, b.cabinFrontZ}, {0.12f, 0.07f}, m);
  }
  Strut(s, cabin, "Header", {-roofHalfW, roofInY, roofFrontZ}, {roofHalfW, roofInY, roofFrontZ}, {0.1f, 0.06f}, m);
  // Behind: the rear window's frame and the rear bench's back, for the look back over
  // the seats (the painted body is not drawn from inside).
  for (int side = -1; side <= 1; side += 2)
    Strut(s, cabin, side < 0 ? "RearPillarL" : "RearPillarR", {side * (halfW - 0.07f), b.waistY, b.cabinRearZ + 0.02f},
          {side * (roofHalfW - 0.06f), roofInY, roofRearZ}, {0.12f, 0.07f}, m);
  Strut(s, cabin, "RearHeader", {-roofHalfW, roofInY, roofRearZ}, {roofHalfW, roofInY, roofRearZ}, {0.1f, 0.06f}, m);
  Block(s, cabin, "Headliner", {0, roofInY + 0.015f, (roofFrontZ + roofRearZ) * 0.5f},
        Meshes::Box({roofHalfW * 2, 0.03f, std::max(0.2f, roofFrontZ - roofRearZ)}), m);
  // The doors' inner panels and the footwell close the cabin below the window line.
  const float floorY = b.bottomY + 0.12f;
  for (int side = -1; side <= 1; side += 2)
    Block(s, cabin, side < 0 ? "DoorPanelL" : "DoorPanelR",
          {side * (halfW - 0.06f), (floorY + b.waistY) * 0.5f, (b.cabinFrontZ + b.cabinRearZ) * 0.5f},
          Meshes::Box({0.05f, b.waistY - floorY, cabinL}), m);
  Block(s, cabin, "Footwell", {0, (floorY + b.waistY) * 0.5f, b.cabinFrontZ - 0.1f},
        Meshes::Box({halfW * 1.9f, b.waistY - floorY, 0.1f}), dashLook);
  Block(s, cabin, "Floor", {0, floorY, (b.cabinFrontZ + b.cabinRearZ) * 0.5f}, Meshes::Box({halfW * 1.9f, 0.04f, cabinL}), m);
  const float benchTop = b.waistY + 0.22f;
  Block(s, cabin, "RearBench", {0, (floorY + benchTop) * 0.5f, b.cabinRearZ + 0.12f},
        Meshes::Box({halfW * 1.9f, benchTop - floorY, 0.12f}), m);
  AddWindscreenDrops(cabin, {0, b.waistY + 0.04f, b.cabinFrontZ - 0.04f}, {0, roofInY - 0.04f, roofFrontZ + 0.02f},
                     roofHalfW * 1.8f);
  // The dashboard's top runs forward to the windscreen's foot.
  Block(s, cabin, "DashTop", {0, b.waistY + 0.01f, b.cabinFrontZ - 0.2f}, Meshes::Box({halfW * 1.8f, 0.05f, 0.4f}), dashLook);
  Roll(s, cabin, "DashEdge", {0, b.waistY + 0.005f, b.cabinFrontZ - 0.4f}, 0.035f, halfW * 1.8f, dashLook);
  const TexturePtr rearView = BuildRearViewMirror(s, Block(s, cabin, "Mirror", {0, roofInY - 0.11f, roofFrontZ - 0.1f},
                                Meshes::Box({0.24f, 0.07f, 0.03f}), m));
  GlazeDoorMirrors(s, p.car, rearView, CameraDependent::For(p.car));
  // The instrument hood and its two dials in front of the driver.
  // Raised so the driver reads them through the top of the steering wheel.
  const float dialZ = b.cabinFrontZ - 0.42f, dialY = b.waistY + 0.1f;
  Block(s, cabin, "InstrumentHood", {p.driverX, dialY + 0.07f, dialZ + 0.04f}, Meshes::Box({0.42f, 0.04f, 0.16f}), dashLook);
  Roll(s, cabin, "HoodBrow", {p.driverX, dialY + 0.065f, dialZ - 0.04f}, 0.022f, 0.42f, dashLook);
  // Backlit dark faces in a bright bezel; the gauges below give them their marks and needles.
  auto dialFace = std::make_shared<Material>("Emissive", "Dial");
  dialFace->color({0.05f, 0.06f, 0.07f, 1});
  dialFace->SetColor("_EmissionColor", {0.03f, 0.07f, 0.1f, 1});
  auto bezel = std::make_shared<Material>("Standard", "DialBezel");
  bezel->color({0.6f, 0.62f, 0.65f, 1});
  SceneObject* dials[2] = {};
  for (int side = -1; side <= 1; side += 2) {
    // The face lies in the dial's x-z plane, its +y side to the driver, its top at +z.
    SceneObject& dial = Block(s, cabin, side < 0 ? "DialL" : "DialR", {p.driverX + side * 0.1f, dialY, dialZ},
                              Meshes::Cylinder(kDialRadius, kDialThickness, 20), dialFace);
    dial.transform().localEulerAngles({-70, 0, 0});
    Block(s, dial, "Bezel", {}, Meshes::Cylinder(kDialRadius + 0.008f, kDialThickness * 0.6f, 20), bezel);
    dials[side < 0 ? 0 : 1] = &dial;
  }
  // The rev counter on the left, the speedometer on the right, driven by the dashboard.
  if (auto* dash = p.car.GetComponentInChildren<DashBoard>(true)) {
    GaugeScales scales;
    if (const auto* drive = p.car.GetComponent<vehicle::Drivetrain>()) {
      scales.redRpm = drive->maxRPM;
      scales.maxRpm = std::ceil(drive->maxRPM / 1000) * 1000 + 1000;
    }
    BuildCabinGauges(s, *dials[0], *dials[1], kDialRadius, kDialThickness, *dash, scales);
  }
  return cabin;
}

// The steering wheel as a rim on three spokes, in the wheel's own plane (its local
// x and z; y is the column), replacing the solid disc that hid the road.
void BuildSteeringRim(Scene& s, SceneObject& wheel, const MaterialPtr& m) {
  if (auto* disc = wheel.GetComponent<MeshRenderer>()) disc->enabled(false);
  constexpr int kSegments = 20;
  constexpr float kRadius = 0.19f;
  const float segment = 2 * kRadius * std::sin(Mathf::PI / kSegments) * 1.08f;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2 * Mathf::PI * (i + 0.5f) / kSegments;
    SceneObject& piece = Block(s, wheel, "Rim", {kRadius * std::cos(a), 0, kRadius * std::sin(a)},
                               Meshes::Box({0.032f, 0.032f, segment}), m);
    piece.transform().localRotation(Quaternion::Euler(0, -a * Mathf::Rad2Deg, 0));
  }
  for (float deg : {0.0f, 90.0f, 180.0f}) {
    const float a = deg * Mathf::Deg2Rad;
    const Vector3 end{kRadius * std::cos(a), 0, kRadius * std::sin(a)};
    Strut(s, wheel, "Spoke", Vector3{}, end, {0.03f, 0.012f}, m);
  }
  Block(s, wheel, "Hub", {}, Meshes::Cylinder(0.05f, 0.04f, 12), m);
}

void SetLayerDeep(Transform& t, int layer) {
  t.gameObject().layer(layer);
  for (Transform* c : t.children()) SetLayerDeep(*c, layer);
}

// From the seat the cabin is drawn by a camera of its own over the world, at the eye
// camera's field of view: nothing of the world (a wall hit, the verge's kerb) cuts
// into the dashboard, and the eye camera's near plane can sit past the cabin, which
// keeps the distant road's depth fine.
void BuildCockpitCamera(Scene& s, const CarViewParts& p, SceneObject& cabin, Camera& eye) {
  Transform* column = p.steeringWheel.transform().parent();
  for (Transform* part : {&cabin.transform(), &p.dashboard.transform(), &p.hands.transform(),
                          column ? column : &p.steeringWheel.transform()})
    SetLayerDeep(*part, Layers::Cockpit);
  eye.cullingMask &= ~Layers::Mask(Layers::Cockpit);
  eye.nearClipPlane = 0.25f;  // m: the windscreen and the bonnet lie beyond it
  SceneObject& o = s.CreateObject("CockpitCamera", &p.driverCamera.transform());
  auto& c = o.AddComponent<Camera>();
  c.clearFlags = CameraClearFlags::Depth;
  c.cullingMask = Layers::Mask(Layers::Cockpit);
  c.nearClipPlane = 0.02f;
  c.farClipPlane = 4;
  c.depth = eye.depth + 1;
  c.fieldOfView = eye.fieldOfView;
  o.AddComponent<CameraFovFromParent>();
}

}  // namespace

void DressCarForViews(Scene& s, const CarViewParts& p) {
  // Cars are drawn between their physics steps, so they glide rather than judder.
  if (auto* body = p.car.GetComponent<RigidBody>()) body->interpolation(Interpolation::Interpolate);

  // A little forward and higher in the seat than the figure's eyes: more road over the
  // dashboard. Before the camera's behaviour takes its place.
  p.driverCamera.transform().localPosition(p.driverCamera.transform().localPosition() + Vector3{0, 0.04f, 0.2f});
  auto& driver = p.driverCamera.AddComponent<DriverCamera>();
  driver.camera = p.driverCamera.GetComponent<Camera>();
  driver.drivetrain = p.car.GetComponent<vehicle::Drivetrain>();
  driver.fade = Texture::Solid(Color::white(), "Fade");
  driver.limitAngleY = driver.limitAngleZ = 12;  // degrees of tilt the view follows
  driver.smoothing = 6;
  if (driver.camera) driver.camera->fieldOfView = 60;
  BuildSteeringRim(s, p.steeringWheel, p.trim);

  // The chase camera sits further back and higher for a longer, taller car.
  SceneObject& corrector = s.CreateObject("CameraCorrector", &p.car.transform());
  auto& c = corrector.AddComponent<CarBackCameraCorrector>();
  c.distance = 6.4f * std::clamp(p.size.z / 4.3f, 0.85f, 1.4f);
  c.height = 1.4f * std::clamp(p.size.y / 1.45f, 0.9f, 1.5f);
  c.enabled(false);  // the run start switches it on

  CameraDependent& views = CameraDependent::For(p.car);
  SceneObject& cabin = BuildCabinFrame(s, p);
  views.AddInterior(cabin);
  views.AddExterior(p.shell);
  if (driver.camera) BuildCockpitCamera(s, p, cabin, *driver.camera);
}

}  // namespace tv::scene
