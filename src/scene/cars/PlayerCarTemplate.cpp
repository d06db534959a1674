#include "scene/cars/PlayerCarTemplate.h"

#include "car/MobileCarController.h"
#include "roads/racetrack/ForeverPlayer.h"
#include "scene/cars/PlayerCarParts.h"
#include "scoring/OvertakeScore.h"
#include "car/dashboard/DashBoard.h"
#include "car/PlayerCarReferences.h"
#include "garage/HeadlightTint.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/KeyboardCarController.h"
#include "scene/cars/CarBodyMesh.h"
#include "scene/cars/CarViews.h"

namespace tv::scene {

namespace {

MaterialPtr Make(const char* shader, const char* name, Color c) {
  auto m = std::make_shared<Material>(shader, name);
  m->color(c);
  return m;
}

SceneObject& Part(Scene& s, Transform& parent, const char* name, Vector3 local) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.layer(Layers::PlayerCar);
  o.transform().localPosition(local);
  return o;
}

MeshRenderer& Draw(SceneObject& o, MeshPtr mesh, const MaterialPtr& material) {
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  auto& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterial(material);
  return r;
}

// The wheel's tyre and rim, turned so the cylinders' axis runs along x.
void DressWheel(Scene& s, SceneObject& wheel, float radius, float width, const PlayerCarMaterials& m) {
  SceneObject& tyre = Part(s, wheel.transform(), "Tyre", {});
  tyre.transform().localEulerAngles({0, 0, 90});
  Draw(tyre, Meshes::Cylinder(radius, width, 20), m.tyre);
  SceneObject& rim = Part(s, wheel.transform(), "Rim", {});
  rim.transform().localEulerAngles({0, 0, 90});
  Draw(rim, Meshes::Cylinder(radius * 0.64f, width * 1.04f, 16), m.rim);
}

}  // namespace

PlayerCarMaterials MakePlayerCarMaterials() {
  PlayerCarMaterials m;
  m.windows = Make("Transparent", "CarWindows", {0, 0, 0, 0.3f});
  m.wheels = Make("Standard", "CustomWheels", Color::white());
  m.tyre = Make("Standard", "Tyre", {0.06f, 0.06f, 0.06f, 1});
  m.rim = Make("Standard", "Rim", {0.72f, 0.74f, 0.76f, 1});
  m.rim->SetColor("_SpecColor", {0.7f, 0.7f, 0.7f, 1});
  m.interior = Make("Standard", "Interior", {0.08f, 0.08f, 0.09f, 1});
  m.trim = Make("Standard", "Trim", {0.12f, 0.12f, 0.13f, 1});
  m.tail = Make("Emissive", "TailLights", {0.8f, 0.05f, 0.03f, 1});
  m.tail->SetColor("_EmissionColor", {0.9f, 0.05f, 0.03f, 1});
  m.tail->SetFloat("_Intensity", 0.5f);
  m.skin = Make("Skin", "Hands", {0.87f, 0.56f, 0.45f, 1});
  return m;
}

SceneObject& BuildPlayerCar(Scene& s, Transform* parent, const PlayerCarSpec& spec, const MaterialPtr& paint,
                            const PlayerCarMaterials& m) {
  const vehicle::CarSettings& cs = spec.settings;
  SceneObject& car = vehicle::CreateCar(s, cs, {0, 0, 0}, 0, spec.name.c_str());
  car.tag(std::string(Tags::Player));
  Transform& root = car.transform();
  // The road under the car in its own space; everything visual is placed from it.
  const float ground = -car.transform().localPosition().y;
  const Vector3 size = cs.body.size;

  // Touch input first: the first controller steps the car, the keyboard adds to it.
  car.AddComponent<MobileCarController>();
  car.AddComponent<vehicle::KeyboardCarController>();
  // Scores passes beside the car (and drifts in the drift mode), next to its drivetrain.
  car.AddComponent<OvertakeScore>();
  // Waits at the race track's start until the generated road is ready.
  car.AddComponent<ForeverPlayer>();

  const CarBodyMeshes body = BuildCarBody(size, spec.shape, ground + spec.shape.clearance);
  SceneObject& shell = Part(s, root, "Body", {});
  Draw(shell, body.body, paint);
  Draw(Part(s, root, "Cabin", {}), body.cabin, m.interior);
  Draw(Part(s, root, "Windows", {}), body.glass, m.windows);
  const float halfL = size.z * 0.5f, halfW = size.x * 0.5f;
  const float bumperY = body.bottomY + 0.12f;
  Draw(Part(s, root, "FrontBumper", {0, bumperY, halfL + 0.03f}), Meshes::Box({size.x * 0.96f, 0.18f, 0.1f}, 2), m.trim);
  Draw(Part(s, root, "RearBumper", {0, bumperY, -halfL - 0.03f}), Meshes::Box({size.x * 0.96f, 0.18f, 0.1f}, 2), m.trim);

  // Lamps: headlights with their own glass (the garage tints it), beams and flares;
  // rear lamps glowing at half.
  auto& tint = car.AddComponent<HeadlightTint>();
  tint.glass = Make("Emissive", "Headlights", Color::white());
  const float lampY = body.bottomY + (body.waistY - body.bottomY) * 0.62f;
  for (int side = -1; side <= 1; side += 2) {
    const float x = side * (halfW - 0.28f);
    SceneObject& head = Part(s, root, side < 0 ? "HeadlightL" : "HeadlightR", {x, lampY, halfL - 0.02f});
    Draw(head, Meshes::Box({0.36f, 0.12f, 0.08f}), tint.glass);
    auto& flare = head.AddComponent<LensFlare>();
    flare.size = 0.6f;
    tint.flares.emplace_back(flare);
    SceneObject& beam = Part(s, head.transform(), "Beam", {0, 0, 0.05f});
    auto& light = beam.AddComponent<Light>();
    light.type = LightType::Spot;
    light.intensity = 1.5f;
    light.range = 40;
    light.spotAngle = 50;
    tint.beams.emplace_back(light);

    SceneObject& tail = Part(s, root, side < 0 ? "TailLightL" : "TailLightR", {x, lampY, -halfL + 0.02f});
    Draw(tail, Meshes::Box({0.34f, 0.1f, 0.08f}), m.tail);
    auto& tailFlare = tail.AddComponent<LensFlare>();
    tailFlare.color = {1, 0.1f, 0.05f, 1};
    tailFlare.size = 0.3f;
    tailFlare.brightness = 0.5f;
  }
  tint.ModifyHeadlightColor();

  // Wheels: the axles' model objects get their visuals and stand where the wheels rest.
  auto& axles = *car.GetComponent<vehicle::Axles>();
  auto& drive = *car.GetComponent<vehicle::Drivetrain>();
  for (int i = 0; i < 4; ++i) {
    const vehicle::AxleSettings& a = i < 2 ? cs.front : cs.rear;
    SceneObject& wheel = *axles.wheel(i).model;
    wheel.layer(Layers::PlayerCar);
    // On the road (y = 0) under its mount; the body stands slightly pitched.
    const Vector3 mount = root.TransformPoint(drive.core().WheelMount(i));
    wheel.transform().position({mount.x, a.wheelRadius, mount.z});
    axles.wheel(i).radius = a.wheelRadius;
    axles.wheel(i).width = a.wheelWidth;
    DressWheel(s, wheel, a.wheelRadius, a.wheelWidth, m);
  }

  // Inside: the driver sits on the left, the camera at the eyes, the dashboard ahead.
  const float seatZ = body.cabinRearZ + (body.cabinFrontZ - body.cabinRearZ) * 0.45f;
  const float eyeY = body.waistY + (body.roofY - body.waistY) * 0.55f;
  const float driverX = -size.x * 0.22f;
  SceneObject& cam = Part(s, root, "DriverCamera", {driverX, eyeY, seatZ});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 65;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 900;
  SceneObject& dash = Part(s, root, "Dashboard", {0, body.waistY - 0.05f, body.cabinFrontZ - 0.25f});
  Draw(dash, Meshes::Box({size.x * 0.86f, 0.16f, 0.3f}), m.interior);
  // The instrument panel's read-outs face the driver (text reads along the car's +z).
  SceneObject& speed = Part(s, dash.transform(), "SpeedText", {driverX, 0.1f, -0.16f});
  speed.AddComponent<TextMesh>().characterSize = 0.05f;
  SceneObject& gear = Part(s, dash.transform(), "GearText", {driverX + 0.12f, 0.1f, -0.16f});
  gear.AddComponent<TextMesh>().characterSize = 0.04f;
  auto& instruments = dash.AddComponent<DashBoard>();
  instruments.digitalSpeedoOnBoard = speed;
  instruments.digitalGearOnBoard = gear;
  SceneObject& hands = Part(s, root, "Hands", {driverX, body.waistY + 0.05f, body.cabinFrontZ - 0.55f});
  SceneObject& wheelRing = Part(s, hands.transform(), "SteeringWheel", {});
  wheelRing.transform().localEulerAngles({70, 0, 0});
  Draw(wheelRing, Meshes::Cylinder(0.19f, 0.03f, 18), m.interior);
  for (int side = -1; side <= 1; side += 2)
    Draw(Part(s, hands.transform(), side < 0 ? "HandL" : "HandR", {side * 0.17f, 0.04f, 0}), Meshes::Sphere(0.045f, 6, 10),
         m.skin);
  SceneObject& seat = Part(s, root, "DriverSeat", {driverX, body.waistY - 0.2f, seatZ});
  SceneObject& bottom = Part(s, root, "BottomPoint", {});
  bottom.transform().position({0, 0, 0});  // the road under the car's centre

  auto& refs = car.AddComponent<PlayerCarReferences>();
  refs.gameCarCamera = cam;
  refs.hands = hands;
  refs.dashboard = dash;
  refs.characterSpawnPosition = seat;
  refs.bottomPoint = bottom;
  DressCarForViews(s, {car, shell, cam, wheelRing, body, spec.shape, size, driverX, m.interior});
  AddPlayerCarParts(s, car);
  if (parent) root.SetParent(parent, true);
  return car;
}

}  // namespace tv::scene
