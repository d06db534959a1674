#include "environment/SkyDomeView.h"
#include "scene/cars/PlayerCarTemplate.h"

#include "car/MobileCarController.h"
#include "roads/racetrack/ForeverPlayer.h"
#include "scene/cars/ContactShadow.h"
#include "scene/cars/PlayerCarParts.h"
#include "scoring/OvertakeScore.h"
#include "car/dashboard/DashBoard.h"
#include "car/PlayerCarReferences.h"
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
#include "scene/cars/CarBodyMesh.h"
#include "scene/cars/CarLamps.h"
#include "scene/cars/CarPaint.h"
#include "scene/cars/DriverSeat.h"
#include "scene/cars/ExhaustFlames.h"
#include "scene/cars/SpeedLines.h"
#include "scene/cars/WheelAndGlassEffects.h"
#include "scene/cars/CarViews.h"
#include "scene/cars/CarDamage.h"
#include "scene/cars/DamageableBody.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

MaterialPtr Make(const char* shader, const char* name, Color c) {
  auto m = std::make_shared<Material>(shader, name);
  m->color(c);
  return m;
}

// The wheel's tyre with its sidewalls and the car's own dished rim, turning about x.
void DressWheel(Scene& s, SceneObject& wheel, float radius, float width, const PlayerCarMaterials& m) {
  kit::Draw(kit::Piece(s, Layers::PlayerCar, wheel.transform(), "Tyre", {}), BuildTyre(radius, width), m.tyre);
  kit::Draw(kit::Piece(s, Layers::PlayerCar, wheel.transform(), "Rim", {}), BuildRim(radius * 0.66f, width * 0.9f, 5), m.rim);
}

}  // namespace

PlayerCarMaterials MakePlayerCarMaterials() {
  PlayerCarMaterials m;
  m.windows = Make("Transparent", "CarWindows", {0, 0, 0, 0.3f});
  CarGlassFinish(*m.windows);
  m.wheels = Make("Standard", "CustomWheels", Color::white());
  CarChromeFinish(*m.wheels);
  m.tyre = Make("Standard", "Tyre", {0.06f, 0.06f, 0.06f, 1});
  m.rim = Make("Standard", "Rim", {0.35f, 0.36f, 0.38f, 1});
  CarChromeFinish(*m.rim);
  m.interior = Make("Standard", "Interior", {0.08f, 0.08f, 0.09f, 1});
  m.trim = Make("Standard", "Trim", {0.12f, 0.12f, 0.13f, 1});
  m.skin = Make("Skin", "DriverSkin", Color::white());  // "_SkinColor" carries the stored skin colour
  m.brokenGlass = Make("Transparent", "CrackedGlass", {0.78f, 0.82f, 0.86f, 0.7f});
  m.brokenLamp = Make("Standard", "BrokenLamp", {0.18f, 0.17f, 0.16f, 1});
  m.opening = Make("Standard", "BodyOpening", {0.03f, 0.03f, 0.035f, 1});
  m.plate = Make("Standard", "NumberPlate", {0.9f, 0.9f, 0.86f, 1});
  m.headliner = Make("Standard", "Headliner", {0.42f, 0.41f, 0.39f, 1});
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

  // Touch input first: the first controller steps the car, the keys and the pad add to it.
  car.AddComponent<MobileCarController>();
  // Scores passes beside the car (and drifts in the drift mode), next to its drivetrain.
  car.AddComponent<OvertakeScore>();
  // Waits at the race track's start until the generated road is ready.
  car.AddComponent<ForeverPlayer>();

  // The body is lofted round the wheels: its arches sit over the axles.
  auto& axles = *car.GetComponent<vehicle::Axles>();
  auto& drive = *car.GetComponent<vehicle::Drivetrain>();
  LoftInput loft;
  loft.size = size;
  loft.shape = spec.shape;
  loft.bottomY = ground + spec.shape.clearance;
  loft.frontAxleZ = drive.core().WheelMount(0).z;
  loft.rearAxleZ = drive.core().WheelMount(2).z;
  loft.wheelRadius = std::max(cs.front.wheelRadius, cs.rear.wheelRadius);
  loft.wheelCentreY = ground + loft.wheelRadius;
  const CarBodyMeshes body = BuildCarBody(loft);

  // Every car has its own lamp glass, driven by its own light controllers (below).
  const MaterialPtr headGlass = HeadlightGlass(), tailGlass = TailLightGlass();
  DamageableMaterials look{paint,   m.opening, m.interior, m.windows,    m.brokenGlass, m.trim,
                           m.plate, headGlass, tailGlass,  m.brokenLamp, m.headliner};
  const DamageableBody parts = BuildDamageableBody(s, root, body, look, Layers::PlayerCar);
  // The cabin's lining, seen through the glass from outside; from the driver's seat it would hide the windows.
  if (Transform* cabin = root.Find("Cabin")) cabin->gameObject().layer(Layers::OutsideViews);
  // Seen from outside only: from the driver's seat the body hides it anyway.
  AddContactShadow(car, ground, body.profile.halfWidth, body.profile.tailZ, body.profile.noseZ, Layers::OutsideViews);
  const float halfL = size.z * 0.5f, halfW = size.x * 0.5f;
  // The lamps go on with the dashboard (below), which carries their glow.
  const float lampY = body.bottomY + (body.waistY - body.bottomY) * 0.62f;

  // Wheels: the axles' model objects get their visuals and stand where the wheels rest.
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
  SceneObject& cam = kit::Piece(s, Layers::PlayerCar, root, "DriverCamera", {driverX, eyeY, seatZ});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 65;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 900;
  // From the driver's own eyes the figure would fill the view (the hands show instead)
  // and the cabin's lining would hide the windows.
  camera.cullingMask = Layers::Everything & ~Layers::Mask(Layers::OutsideViews);
  cam.AddComponent<SkyDomeView>();
  SceneObject& dash = kit::Piece(s, Layers::PlayerCar, root, "Dashboard", {0, body.waistY - 0.05f, body.cabinFrontZ - 0.25f});
  kit::Draw(dash, Meshes::Box({size.x * 0.86f, 0.16f, 0.3f}), m.interior);
  // The instrument panel's read-outs face the driver (text reads along the car's +z).
  SceneObject& speed = kit::Piece(s, Layers::PlayerCar, dash.transform(), "SpeedText", {driverX, 0.1f, -0.16f});
  speed.AddComponent<TextMesh>().characterSize = 0.05f;
  SceneObject& gear = kit::Piece(s, Layers::PlayerCar, dash.transform(), "GearText", {driverX + 0.12f, 0.1f, -0.16f});
  gear.AddComponent<TextMesh>().characterSize = 0.04f;
  auto& instruments = dash.AddComponent<DashBoard>();
  const CarLampParts lamps = BuildCarLamps(s, car, {halfL, halfW, lampY}, dash,
                                           LampBodies{parts.headL, parts.headR, parts.tailL, parts.tailR, headGlass, tailGlass});
  // A headlight that shatters puts its beam out.
  for (auto [head, beam] : {std::pair{parts.headL, lamps.beamL}, std::pair{parts.headR, lamps.beamR}})
    if (head && beam)
      if (auto* shatter = head->GetComponent<ShatterPart>()) shatter->_lights.emplace_back(*beam);
  instruments.digitalSpeedoOnBoard = speed;
  instruments.digitalGearOnBoard = gear;
  const DriverSeat driver =
      BuildDriverSeat(s, car, {driverX, body.waistY + 0.05f, body.cabinFrontZ - 0.55f, body.waistY - 0.3f, seatZ,
                               body.bottomY + 0.12f, body.cabinFrontZ - 0.05f},
                      m.interior, m.skin);
  SceneObject& bottom = kit::Piece(s, Layers::PlayerCar, root, "BottomPoint", {});
  bottom.transform().position({0, 0, 0});  // the road under the car's centre

  AddExhaustFlames(car, {halfW * 0.45f, body.bottomY + 0.12f, -halfL - 0.05f});
  AddNitroSpeedLines(car);
  AddTyreEffects(car);

  // Dents everywhere but round the two front seats.
  AddPlayerCarDamage(car, parts, {driverX, body.waistY, seatZ});

  auto& refs = car.AddComponent<PlayerCarReferences>();
  refs.gameCarCamera = cam;
  refs.hands = driver.hands;
  refs.dashboard = dash;
  refs.characterSpawnPosition = driver.seat;
  refs.bottomPoint = bottom;
  refs.CreateCharacter();  // the car woke before its parts were set
  DressCarForViews(s, {car, *parts.shell, cam, *driver.steeringWheel, dash, *driver.hands, body, spec.shape, size, driverX,
                      m.interior});
  AddPlayerCarParts(s, car);
  if (parent) root.SetParent(parent, true);
  return car;
}

}  // namespace tv::scene
