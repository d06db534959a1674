#include "scene/garage/GarageStage.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "cameras/CameraPosition.h"
#include "cameras/MouseOrbit.h"

namespace tv::scene {

namespace {

void Draw(SceneObject& o, MeshPtr mesh, Color c, const char* name) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color(c);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
}

Light& Lamp(Scene& s, Transform& parent, const char* name, Vector3 local, LightType type, float intensity, float range) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.transform().localPosition(local);
  auto& l = o.AddComponent<Light>();
  l.type = type;
  l.intensity = intensity;
  l.range = range;
  return l;
}

}  // namespace

GarageStage BuildGarageStage(Scene& s, const GarageStageData& d) {
  GarageStage out;
  SceneObject& root = s.CreateObject("GarageStage");
  root.transform().position(d.position);
  out.root = root;

  // The floor carries the car's wheels: its top is the stage height.
  SceneObject& floor = s.CreateObject("GarageFloor", &root.transform());
  floor.AddComponent<BoxCollider>(Vector3{d.floorSize, 0.5f, d.floorSize}, Vector3{0, -0.25f, 0});
  Draw(floor, Meshes::Plane(d.floorSize, d.floorSize, 8, 8), {0.16f, 0.17f, 0.19f, 1}, "GarageFloor");
  SceneObject& back = s.CreateObject("GarageWall", &root.transform());
  back.transform().localPosition({0, 2.5f, -d.floorSize * 0.5f});
  Draw(back, Meshes::Box({d.floorSize, 5, 0.2f}, 2), {0.22f, 0.23f, 0.26f, 1}, "GarageWall");

  SceneObject& spot = s.CreateObject("CarSpot", &root.transform(), false);
  SceneObject& pad = s.CreateObject("Pad", &spot.transform());
  pad.transform().localPosition({0, 0.005f, 0});
  Draw(pad, Meshes::Cylinder(3.0f, 0.01f, 48), {0.24f, 0.25f, 0.28f, 1}, "GaragePad");
  out.carSpot = spot;

  // A dark floor and a softer key keep the pad from burning white, so the paint is
  // the brightest thing on the stage.
  Light& key = Lamp(s, root.transform(), "KeyLight", {2.5f, 5.5f, 3.5f}, LightType::Spot, 1.5f, 14);
  key.spotAngle = 70;
  key.shadows = LightShadows::Soft;
  key.transform().LookAt(d.position + Vector3{0, 0.5f, 0});
  Lamp(s, root.transform(), "FillLeft", {-4, 2.5f, 1}, LightType::Point, 0.8f, 10);
  Lamp(s, root.transform(), "FillBack", {1, 3, -4.5f}, LightType::Point, 0.6f, 10);

  // The showcase camera circles the car on its own and turns with a drag; its first
  // place gives the pitch it keeps.
  SceneObject& cam = s.CreateObject("GarageCamera", &root.transform());
  cam.transform().localPosition({-3.6f, 1.6f, 5.2f});
  cam.transform().LookAt(d.position + Vector3{0, 0.6f, 0});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 45;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.1f, 0.11f, 0.13f, 1};
  auto& orbit = cam.AddComponent<MouseOrbit>();
  orbit.target = spot;
  orbit.distance = 3.9f;              // m beyond the wheelbase: the car fills the view's middle
  orbit.xSpeed = d.turnSpeed * 0.5f;  // the showcase turns 2 × xSpeed degrees a second
  orbit.ySpeed = 30;
  orbit.yMinLimit = 2;                // never below the floor
  orbit.yMaxLimit = 60;
  // The fitter moves the view right, so the car stands beside the menu; a backdrop
  // camera fills what the moved view leaves uncovered.
  SceneObject& backdrop = s.CreateObject("GarageBackdrop", &root.transform());
  auto& fill = backdrop.AddComponent<Camera>();
  fill.depth = camera.depth - 1;
  fill.cullingMask = 0;
  fill.clearFlags = CameraClearFlags::SolidColor;
  fill.backgroundColor = camera.backgroundColor;
  auto& fit = root.AddComponent<CameraPosition>();
  fit.uICamera = fill;
  fit.GarageCamera = camera;
  // The car stands in the middle of the garage's part of the screen (0.48 to 1 of its
  // width, beside the menu column) at every shape, as wide a share of it on a 4:3
  // screen as on a phone's.
  fit.ViewportRectXiPhone5 = 0.24f;  // phones held sideways and wide windows
  fit.ViewportRectXiPhone3 = 0.24f;
  fit.ViewportRectXiPad = 0.24f;
  fit.framedHalfWidth = 1.2f;
  out.fitter = fit;
  out.camera = cam;
  return out;
}

}  // namespace tv::scene
