/*
 * Builds a small fixed scene with its own light, sky, fog, solid props and camera, and can extend
 * it into a drivable demo. The driving demo first builds the plain scene, then adds a car, turns
 * the tagged main camera into a chase camera and connects a run controller to the car through
 * PlayerCarSlot. That order matters, as each step uses what the one before left behind. The
 * pointers it returns refer to objects the scene holds.
 */
#include "scene/demo/DemoScene.h"

#include "car/PlayerCarReferences.h"
#include "car/lights/PlayerLight.h"
#include "scene/cars/DriverFigures.h"
#include "flow/RunCarHookup.h"
#include "run/PlayerCarSlot.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RenderWorld.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/cars/PlayerCarTemplate.h"
#include "cameras/ChaseCamera.h"
#include "scoring/selectedgamecar.h"

namespace tv::demo {

namespace {

SceneObject& AddMesh(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material, Vector3 position) {
  SceneObject& o = scene.CreateObject(name);
  o.transform().position(position);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(std::move(material));
  return o;
}

// The collider does not look at the mesh, so `size` has to repeat the mesh's own dimensions; the
// object comes back so calls can be nested.
SceneObject& Solid(SceneObject& o, Vector3 size) {
  o.AddComponent<BoxCollider>(size);
  return o;
}

MaterialPtr Lit(Color c, float gloss = 0.3f) {
  auto m = std::make_shared<Material>("Standard");
  m->color(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

// The garage's starter car (sort position 0).
const scene::PlayerCarSpec& Starter(const scene::GarageData& data) {
  // The first car with sort 0 wins. With none, the first in the list stands in, so the list must
  // not be empty. The result refers into `data`, which has to outlive it.
  for (const scene::PlayerCarSpec& c : data.cars)
    if (c.sort == 0) return c;
  return data.cars.front();
}

}  // namespace

// Adds a new set of objects on each call, so it is meant to run once per scene.
void BuildDemoScene(Scene& scene) {
  InstallPhysics(scene.engine());
  RenderWorld& world = InstallRenderer(scene.engine());
  RenderSettings& rs = world.settings();
  world.quality().shadows = true;

  auto sky = std::make_shared<Material>("Sky", "DemoSky");
  sky->SetFloat("_Blend", 1);  // full day
  rs.skybox = sky;
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogColor = Color(0.68f, 0.8f, 0.92f);
  rs.fogStartDistance = 40;
  rs.fogEndDistance = 350;
  rs.ambientMode = AmbientMode::Trilight;
  rs.ambientSkyColor = Color(0.5f, 0.56f, 0.66f);
  rs.ambientEquatorColor = Color(0.4f, 0.4f, 0.4f);
  rs.ambientGroundColor = Color(0.22f, 0.2f, 0.18f);

  SceneObject& sun = scene.CreateObject("Sun");
  sun.transform().eulerAngles({50, 30, 0});
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = Color(1, 0.96f, 0.88f);
  light.intensity = 1.0f;
  light.shadows = LightShadows::Hard;
  rs.sun = Ref<Light>(&light);

  // Checked ground so motion and distance read at a glance.
  auto checks = Texture::Generate(64, 64, [](float u, float v) {
    // Splits the texture into two cells each way. At u 0.25, v 0.75 the sum is 0 + 1, odd, which
    // gives the lighter shade; at 0.75, 0.75 it is 1 + 1, even, the darker one.
    const bool odd = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2;
    return odd ? Color(0.9f, 0.9f, 0.9f) : Color(0.78f, 0.78f, 0.78f);
  }, "DemoChecks");
  auto groundMesh = Meshes::Plane(1000, 1000, 1, 1);
  // 1000 m over 100 repeats makes 10 m per texture, and each texture holds two cells.
  for (Vector2& uv : groundMesh->uv) uv = uv * 100.0f;  // 5 m squares
  // The uvs were edited in place, so the mesh has to be told.
  groundMesh->MarkChanged();
  auto ground = Lit(Color(0.42f, 0.55f, 0.36f), 0.1f);
  ground->SetTexture("_Texture01", checks);
  SceneObject& g = AddMesh(scene, "Ground", groundMesh, ground, {0, 0, 0});
  g.GetComponent<MeshRenderer>()->castShadows = false;
  // One metre thick and centred half a metre down, so its top face lies at y 0, level with the
  // drawn ground.
  g.AddComponent<BoxCollider>(Vector3{1000, 1, 1000}, Vector3{0, -0.5f, 0});

  // Each prop's centre is half its height above the ground, so it stands on it: here 1 for a 2 m
  // box.
  Solid(AddMesh(scene, "RedBox", Meshes::Box({2, 2, 2}), Lit(Color(0.85f, 0.12f, 0.1f), 0.6f), kRedBoxCentre), {2, 2, 2});
  Solid(AddMesh(scene, "BlueBox", Meshes::Box({2, 3, 2}), Lit(Color(0.15f, 0.3f, 0.85f)), {-7, 1.5f, 9}), {2, 3, 2});
  Solid(AddMesh(scene, "YellowBox", Meshes::Box({3, 3, 3}), Lit(Color(0.95f, 0.8f, 0.15f)), {6, 1.5f, 16}), {3, 3, 3});
  // The pillar's collider is a square box around the 0.6 radius, so its corners reach about 0.25 m
  // beyond the round mesh.
  Solid(AddMesh(scene, "Pillar", Meshes::Cylinder(0.6f, 6), Lit(Color(0.8f, 0.8f, 0.82f), 0.8f), {-3, 3, 30}),
        {1.2f, 6, 1.2f});
  AddMesh(scene, "Ball", Meshes::Sphere(1.2f), Lit(Color(0.2f, 0.75f, 0.35f), 0.9f), {3.5f, 1.2f, 4})
      .AddComponent<SphereCollider>(1.2f);

  SceneObject& cam = scene.CreateObject("Main Camera");
  // BuildDrivingDemo finds the camera by this tag and dereferences the result unchecked.
  cam.tag(std::string(Tags::MainCamera));
  cam.transform().SetPositionAndRotation(kCameraPosition, Quaternion::Euler({kCameraPitch, 0, 0}));
  Camera& c = cam.AddComponent<Camera>();
  c.fieldOfView = 60;
  c.nearClipPlane = 0.3f;
  // Fog is already complete at 350, well before this plane cuts anything off.
  c.farClipPlane = 1000;
  c.clearFlags = CameraClearFlags::Skybox;
}

DrivingDemo BuildDrivingDemo(Scene& scene, const std::string& carsDir) {
  BuildDemoScene(scene);
  DrivingDemo demo;

  const scene::GarageData data = carsDir.empty() ? scene::DefaultGarageData() : scene::LoadGarageData(carsDir);
  if (carsDir.empty()) Log::Info("demo: no cars folder given; the car drives on the built-in settings");
  // Refers into `data`, which therefore stays a local until the function ends.
  const scene::PlayerCarSpec& spec = Starter(data);
  auto paint = Lit(spec.paint, 0.7f);
  const scene::PlayerCarMaterials materials = scene::MakePlayerCarMaterials();
  scene::RegisterDriverFigures(scene.engine(), materials.skin);  // the car seats its driver
  SceneObject& car = scene::BuildPlayerCar(scene, nullptr, spec, paint, materials);
  // Adds the start point to the car's position instead of replacing it, which keeps any offset the
  // template gave it.
  car.transform().position(car.transform().position() + kCarStart);
  // The chase camera shows the scene; the driver's view stays off.
  if (auto* refs = car.GetComponent<PlayerCarReferences>(); refs && refs->gameCarCamera)
    refs->gameCarCamera->SetActive(false);
  // Full day: the headlight beams stay off (each lit pixel would pay for both cones).
  if (auto* lamps = car.GetComponent<PlayerLight>()) lamps->DisableLights();
  demo.car = &car;

  // The fixed camera becomes the chase camera.
  SceneObject& cam = *scene.FindWithTag(Tags::MainCamera);
  auto& chase = cam.AddComponent<ChaseCamera>();
  chase.target = &car;
  // Comes after the target is set and the car has been moved, as both decide where the chase view
  // belongs.
  chase.Snap();
  demo.camera = &cam;

  // The run controller takes its car from the player's car slot, as in a run, where
  // the garage fills it; the demo has no garage and fills it itself.
  PlayerCarSlot::Fill(car, &cam, {}, {}, {});
  // Created inactive so that distanceOn is set before the controller wakes; SetActive then starts
  // it with the demo's choice in place.
  SceneObject& runObject = scene.CreateObject("RunController", nullptr, false);
  auto& run = runObject.AddComponent<selectedgamecar>();
  run.distanceOn = false;  // no score labels or pass sounds in the demo
  runObject.SetActive(true);
  // Reads the slot, so the Fill above has to come first.
  HookUpRunCar(run, PlayerCarSlot::Get(), scene.engine().prefs());
  demo.run = &run;

  // The controls are built last because they take the run controller, which by now has its car.
  demo.controls = BuildDrivingControls(scene, run);
  return demo;
}

}  // namespace tv::demo
