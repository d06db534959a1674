/*
 * Registers the player cars, builds the stage, then creates the selector switched off and fills it
 * from both before the screen builder gives it its buttons and texts.
 */
#include "scene/garage/BuildGarage.h"

#include "garage/carselector.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tv::scene {

Garage BuildGarage(Scene& scene, const std::string& carsDir) { return BuildGarage(scene, LoadGarageData(carsDir)); }

Garage BuildGarage(Scene& scene, const GarageData& data) {
  Garage out;
  PlayerCarCatalog catalog = RegisterPlayerCars(scene.engine(), data);
  out.stage = BuildGarageStage(scene, data.stage);
  out.carsParent = scene.CreateObject("PlayerCars");
  SceneObject& obj = scene.CreateObject("CarSelector", nullptr, false);
  carselector& g = obj.AddComponent<carselector>();
  g.CarsParent = out.carsParent;
  g.garage = out.stage.carSpot;
  g.windowsMaterial = catalog.materials.windows;
  g.wheelMaterial = catalog.materials.wheels;
  // Only the car list is moved out; `catalog.materials` stays intact for the skin read below.
  g.menuCars = std::move(catalog.menuCars);
  out.screen = BuildGarageScreen(scene, g);
  out.driverSkin = catalog.materials.skin;
  out.selector = g;
  return out;
}

}  // namespace tv::scene
