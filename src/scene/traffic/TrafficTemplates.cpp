#include "scene/traffic/TrafficTemplates.h"

#include <algorithm>
#include <memory>

#include "car/CarReset.h"
#include "environment/NightObject.h"
#include "environment/TimedLighting.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "roads/ModulesLods.h"
#include "roads/road_new.h"
#include "damage/VehicleDamageForTraffic.h"
#include "scene/cars/CarBodyMesh.h"
#include "scene/cars/ContactShadow.h"
#include "scene/cars/DamageableBody.h"
#include "scene/traffic/TrafficCarParts.h"
#include "scene/cars/CarPaint.h"
#include "traffic/ColorRandom.h"
#include "traffic/ContactHandlers.h"
#include "traffic/ElementsCar.h"
#include "traffic/TrafficLods.h"
#include "traffic/trafic.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

MaterialPtr Flat(const std::string& name, Color c) {
  auto m = std::make_shared<Material>("Standard", name);
  m->SetColor("_Color", c);
  return m;
}


// Meshes and materials that every copy of the catalogue's cars shares.
struct CarShared {
  std::vector<MaterialPtr> paints;
  MaterialPtr trim = Flat("CarTrim", {0.1f, 0.1f, 0.1f});
  MaterialPtr glass = Flat("TrafficGlass", {0.07f, 0.09f, 0.12f});
  MaterialPtr tyre = Flat("Tyre", {0.04f, 0.04f, 0.04f});
  MaterialPtr rim = Flat("TrafficRim", {0.35f, 0.36f, 0.38f});
  MaterialPtr head = Flat("HeadLamp", {1, 1, 0.9f});
  MaterialPtr indicator = Flat("Indicator", {1, 0.55f, 0});
  MaterialPtr stop = Flat("StopLamp", {0.9f, 0, 0});
  // The crashed version: its paint slots are found by this material's name.
  MaterialPtr paintBase = Flat("CarPaint", {0.9f, 0.9f, 0.9f});
  scene::DamageableMaterials crashed;
  float presenceMargin = 0.15f;
  float lod1distance = 50, lod2distance = 100;

  CarShared() {
    auto transparent = [](const char* name, Color c) {
      auto m = std::make_shared<Material>("Transparent", name);
      m->SetColor("_Color", c);
      return m;
    };
    CarGlassFinish(*glass);
    CarChromeFinish(*rim);
    const MaterialPtr windows = transparent("TrafficWindows", {0.05f, 0.07f, 0.1f, 0.55f});
    CarGlassFinish(*windows);
    crashed = {paintBase,
               Flat("BodyOpening", {0.03f, 0.03f, 0.035f}),
               Flat("Interior", {0.08f, 0.08f, 0.09f}),
               windows,
               transparent("CrackedGlass", {0.78f, 0.82f, 0.86f, 0.7f}),
               trim,
               Flat("NumberPlate", {0.9f, 0.9f, 0.86f}),
               head,
               stop,
               Flat("BrokenLamp", {0.18f, 0.17f, 0.16f}),
               Flat("Headliner", {0.42f, 0.41f, 0.39f})};
  }
};

// What every copy of one variant shares: its lofted meshes, built once.
struct VariantMeshes {
  // Kept after the build because BuildCar takes the axle positions from it.
  scene::LoftInput loft;
  // Its profile also places the lamps and the spoiler in BuildCar.
  scene::CarBodyMeshes body;
  MeshPtr lods[3];
  MeshPtr lamps, tyre, rim;
};

std::shared_ptr<const VariantMeshes> MakeVariantMeshes(const CarVariantData& v) {
  auto m = std::make_shared<VariantMeshes>();
  scene::LoftInput& in = m->loft;
  // Clearance is capped at 30% of the height: a 1.45 m high car asking for 0.5 m gets 0.435 m. The
  // loft is then made that much lower and raised by the same amount, so the top stays at the
  // catalogue height.
  const float clearance = std::min(v.shape.clearance, v.size.y * 0.3f);
  in.size = {v.size.x, v.size.y - clearance, v.size.z};
  in.shape = v.shape;
  in.bottomY = clearance;
  in.wheelRadius = v.wheelRadius;
  in.wheelCentreY = v.wheelRadius;
  // The axles sit 1.6 wheel radii in from the ends and mirror each other. For a 4.7 m car with
  // 0.32 m wheels that is 2.35 - 0.512, about 1.84 m either side of the middle.
  in.frontAxleZ = v.size.z * 0.5f - v.wheelRadius * 1.6f;
  in.rearAxleZ = -in.frontAxleZ;
  // Long vehicles need more stations for the same spacing.
  in.stations = std::clamp(static_cast<int>(v.size.z * 9), 36, 80);
  m->body = scene::BuildCarBody(in);
  for (int i = 0; i < 3; ++i) m->lods[i] = scene::BuildCarLod(in, i);
  m->lamps = scene::BuildLampSet(in);
  m->tyre = scene::BuildTyre(v.wheelRadius, 0.22f, 12);
  m->rim = scene::BuildRim(v.wheelRadius * 0.62f, 0.2f, 0, 10);
  return m;
}

void BuildCar(SceneObject& root, const CarVariantData& v, const VariantMeshes& vm, const CarShared& s) {
  const Vector3 size = v.size;
  const Vector3 centre{0, size.y * 0.5f, 0};
  root.tag(std::string(Tags::Car));

  auto& body = root.AddComponent<RigidBody>();
  body.mass(v.mass);
  body.isKinematic(true);
  body.useGravity(false);
  body.constraints(Constraints::FreezeAll);
  root.AddComponent<BoxCollider>(size, centre);

  SceneObject& presence = kit::Child(root, "Presence");
  presence.layer(Layers::ColliderForTC);
  presence.tag(std::string(Tags::TrafficPresence));
  auto& presenceBox = presence.AddComponent<BoxCollider>(size + Vector3::one() * (2 * s.presenceMargin), centre);
  presenceBox.isTrigger(true);

  // Detail versions of the lofted body, coarser further away, under one group the
  // damage switches off when it shows the crashed version.
  const MaterialPtr firstPaint = s.paints.empty() ? s.trim : s.paints[0];
  SceneObject& group = kit::Child(root, "LODs");
  SceneObject* lods[3];
  for (int i = 0; i < 3; ++i) {
    SceneObject& lod = kit::Child(group, "LOD" + std::to_string(i));
    kit::DrawMaterials(lod, vm.lods[i], {s.trim, firstPaint, s.glass});
    lods[i] = &lod;
  }
  // The crashed version: the full body with glass that breaks and parts that come loose.
  SceneObject& crashed = kit::Child(root, "Crashed");
  const scene::DamageableBody parts = scene::BuildDamageableBody(root.scene(), crashed.transform(), vm.body, s.crashed,
                                                                 Layers::FixedParts);
  // Under both versions: the patch stays when the car is crashed.
  scene::AddContactShadow(root, 0, vm.body.profile.halfWidth, vm.body.profile.tailZ, vm.body.profile.noseZ, root.layer());

  auto& elements = root.AddComponent<ElementsCar>();
  const float wx = size.x * 0.5f - 0.14f;
  for (Vector3 at : {Vector3{-wx, v.wheelRadius, vm.loft.frontAxleZ}, Vector3{wx, v.wheelRadius, vm.loft.frontAxleZ},
                     Vector3{-wx, v.wheelRadius, vm.loft.rearAxleZ}, Vector3{wx, v.wheelRadius, vm.loft.rearAxleZ}}) {
    SceneObject& wheel = kit::Child(root, "Wheel", at);
    kit::DrawMaterials(kit::Child(wheel, "Tyre"), vm.tyre, {s.tyre});
    kit::DrawMaterials(kit::Child(wheel, "Rim"), vm.rim, {s.rim});
    elements.rotatableWheels.push_back(wheel);
  }
  const scene::LoftProfile& pf = vm.body.profile;
  const float lampY = pf.lampY;
  if (v.flareLights) {
    elements.flaresMode = true;
    auto lamp = [&](const char* name, Vector3 at, Color c) -> SceneObject& {
      SceneObject& o = kit::Child(root, name, at);
      auto& flare = o.AddComponent<LensFlare>();
      flare.color = c;
      flare.size = 0.6f;
      o.SetActive(false);
      return o;
    };
    const float x = pf.halfWidth * 0.85f;
    elements.turnSignalLeft = lamp("TurnLeft", {-x, lampY, pf.noseZ}, s.indicator->color());
    elements.turnSignalRight = lamp("TurnRight", {x, lampY, pf.noseZ}, s.indicator->color());
    elements.stopSignals = lamp("Stop", {0, lampY, pf.tailZ}, s.stop->color());
  } else {
    elements.propertyBlockMode = true;
    SceneObject& lamps = kit::Child(root, "Lamps");
    auto& r = kit::DrawMaterials(lamps, vm.lamps, {s.head, s.indicator, s.indicator, s.stop});
    elements.lightsRenderer.push_back({&r, 0, 1, 2, 3});
    // At night the head and tail lamps glare; by day they are only their glass.
    SceneObject& glows = kit::Child(root, "NightLamps");
    glows.AddComponent<NightObject>();
    const float x = pf.halfWidth * 0.62f;
    for (float side : {-1.0f, 1.0f}) {
      auto& head = kit::Child(glows, "HeadGlow", {side * x, lampY, pf.noseZ + 0.05f}).AddComponent<LensFlare>();
      head.color = s.head->color();
      head.size = 0.45f;
      auto& tail = kit::Child(glows, "TailGlow", {side * x, lampY, pf.tailZ - 0.05f}).AddComponent<LensFlare>();
      tail.color = s.stop->color();
      tail.size = 0.3f;
      tail.brightness = 0.6f;
    }
  }
  elements.presenceCollider = &presenceBox;

  auto& lodSwitch = root.AddComponent<TrafficLods>();
  lodSwitch.lod0 = *lods[0];
  lodSwitch.lod1 = *lods[1];
  lodSwitch.lod2 = *lods[2];
  lodSwitch.lod1distance = s.lod1distance;
  lodSwitch.lod2distance = s.lod2distance;
  lodSwitch.damageLodGameObject = crashed;

  auto& paint = root.AddComponent<ColorRandom>();
  paint.paints = s.paints;
  paint.car = {*lods[0], *lods[1], *lods[2]};
  for (MeshRenderer* r : parts.paintRenderers) paint.damageLodRenderers.emplace_back(r);
  paint.materialToChange = s.paintBase;
  paint.materialId = 1;

  auto& damage = root.AddComponent<VehicleDamageForTraffic>();
  damage.deformMeshes = parts.deformMeshes;
  damage.displaceParts = parts.detachables;
  damage.destructableLod = crashed;
  damage.lodGroup = group;

  auto& sound = root.AddComponent<AudioSource>();
  sound.loop = true;
  sound.spatial = true;
  sound.playOnAwake = false;
  root.AddComponent<TrafficCrash>();
  AddTrafficCarParts(root, size, s.trim);
  // The spoiler stands on the lofted boot lid rather than in the air above it.
  if (Transform* spoiler = root.transform().Find("Spoiler"))
    spoiler->localPosition({0, vm.body.profile.tailTopY + 0.06f, vm.body.profile.tailZ + 0.22f});
}

}  // namespace

// Paints are prepared before the loop over the cars because all the variants capture the same
// shared block.
std::vector<TemplatePtr> MakeCarVariants(const CarCatalogData& data) {
  auto shared = std::make_shared<CarShared>();
  for (size_t i = 0; i < data.paints.size(); ++i) {
    shared->paints.push_back(Flat("CarPaint" + std::to_string(i), data.paints[i]));
    CarPaintFinish(*shared->paints.back());
  }
  shared->presenceMargin = data.presenceMargin;
  shared->lod1distance = data.lod1distance;
  shared->lod2distance = data.lod2distance;
  std::vector<TemplatePtr> out;
  for (const CarVariantData& v : data.cars) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = v.name;
    // The capture initialiser runs here, so the lofting is done once per variant and not once per
    // copy. The variant is captured by value, as the catalogue may be gone by the time a copy is
    // built.
    t->build = [v, shared, meshes = MakeVariantMeshes(v)](SceneObject& root) { BuildCar(root, v, *meshes, *shared); };
    out.push_back(std::move(t));
  }
  return out;
}

TemplatePtr MakeTrafficSlot(std::vector<TemplatePtr> variants) {
  auto t = std::make_shared<ObjectTemplate>();
  t->name = "TrafficSlot";
  t->build = [variants = std::move(variants)](SceneObject& root) {
    // The captured list is constant inside the callback, so a slot receives its own copy of the
    // vector, while the templates it points to stay shared.
    root.AddComponent<trafic>().carprefab = variants;
  };
  return t;
}

namespace {
constexpr float kBoundHeight = 4;       // m, the unseen wall on each kerb line
// m below the road, the centre of the reset trigger (8 m tall): its top lies just under
// the road, so it takes a fallen car before the run controller's own lift, which keeps
// the car's x and so keeps a car beside the road hovering there.
constexpr float kUnderRoadDepth = 4.2f;
constexpr float kUnderRoadMargin = 300; // m on each side beyond the road
}  // namespace

RoadTemplates MakeRoadTemplates(const RoadData& data) {
  RoadTemplates out;
  // A see-through layer over the rail: the barrier warning raises its alpha.
  for (MaterialPtr* m : {&out.barrierLeft, &out.barrierRight}) {
    *m = std::make_shared<Material>("Transparent", m == &out.barrierLeft ? "BarrierLeft" : "BarrierRight");
    (*m)->SetColor("_Color", {1, 0, 0, 0});
  }
  auto tarmac = Flat("Tarmac", {0.2f, 0.2f, 0.22f});
  auto rail = Flat("Rail", {0.7f, 0.7f, 0.72f});
  const float L = data.moduleLength, W = data.roadWidth;
  auto meshes = std::make_shared<std::vector<MeshPtr>>(std::vector<MeshPtr>{
      Meshes::Plane(W, L, 8, 40), Meshes::Plane(W, L, 4, 10), Meshes::Plane(W, L, 1, 1)});
  for (const RoadModuleData& m : data.modules) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = m.name;
    t->build = [=, left = out.barrierLeft, right = out.barrierRight](SceneObject& root) {
      root.AddComponent<BoxCollider>(Vector3{W + 2 * data.barrierOffset, 1, L}, Vector3{0, -0.5f, 0});
      auto& lods = root.AddComponent<ModulesLods>();
      lods.lod1distance = data.lod1distance;
      lods.lod2distance = data.lod2distance;
      Ref<SceneObject>* slots[3] = {&lods.lod0, &lods.lod1, &lods.lod2};
      for (int i = 0; i < 3; ++i) {
        SceneObject& lod = kit::Child(root, "LOD" + std::to_string(i));
        kit::DrawMaterials(lod, (*meshes)[static_cast<size_t>(i)], {tarmac});
        *slots[i] = lod;
      }
      for (int side : {-1, 1}) {
        SceneObject& b = kit::Child(root, side < 0 ? "BarrierLeft" : "BarrierRight",
                               {side * data.barrierOffset, m.barrierHeight * 0.5f, 0});
        kit::DrawMaterials(b, Meshes::Box({0.3f, m.barrierHeight, L}), {rail, side < 0 ? left : right});
        b.AddComponent<BoxCollider>(Vector3{0.3f, m.barrierHeight, L});
        b.AddComponent<DisCrashOnCollision>();  // marked once the player has touched it
        // A low kerb is no bound for a car at speed: an unseen wall stands on the kerb
        // line, so no road leaves the car a way off the world.
        SceneObject& wall = kit::Child(root, side < 0 ? "BoundLeft" : "BoundRight",
                                  {side * (data.barrierOffset + 0.45f), kBoundHeight * 0.5f, 0});
        wall.AddComponent<BoxCollider>(Vector3{0.6f, kBoundHeight, L});
      }
      // Below the road: a car that falls through (or off) is put back on it.
      SceneObject& under = kit::Child(root, "UnderRoad", {0, -kUnderRoadDepth, 0});
      under.AddComponent<BoxCollider>(Vector3{W + 2 * data.barrierOffset + 2 * kUnderRoadMargin, 8, L}).isTrigger(true);
      auto& reset = under.AddComponent<CarResetUnderRoad>();
      reset.yPosition = 1;
      reset.roadHalfWidth = data.roadWidth * 0.5f - 1.5f;  // onto the tarmac, not the verge
      if (m.lampSpacing > 0)
        for (float z = -L * 0.5f; z < L * 0.5f; z += m.lampSpacing) {
          SceneObject& lamp = kit::Child(root, "Lamp", {data.barrierOffset + 0.5f, 8, z});
          auto& light = lamp.AddComponent<Light>();
          light.range = 20;
          light.color = {1, 0.85f, 0.6f};
          lamp.AddComponent<TimedLighting>();  // off when the morning comes
        }
    };
    out.modules.push_back(std::move(t));
  }
  auto trigger = [&](const char* name) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    t->build = [W](SceneObject& root) {
      root.AddComponent<BoxCollider>(Vector3{W + 4, 10, 2}, Vector3{0, 5, 0}).isTrigger(true);
      root.AddComponent<road_new>();
    };
    return t;
  };
  out.forwardTrigger = trigger("RoadForwardTransition");
  out.backwardTrigger = trigger("RoadBackwardTransition");
  return out;
}

}  // namespace tv::scene
