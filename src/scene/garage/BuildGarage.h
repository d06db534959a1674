// The whole garage of the scene: the player cars and wheel sets registered as
// templates, the stage, the screen and the `carselector` wired to all of them. The
// garage object is built switched off; switching it on shows the selected car.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "scene/cars/RegisterPlayerCars.h"
#include "scene/garage/GarageScreen.h"
#include "scene/garage/GarageStage.h"

namespace tv {
class Scene;
class SceneObject;
class carselector;
}  // namespace tv

namespace tv::scene {

struct Garage {
  Ref<carselector> selector;  // on an inactive object named "CarSelector"
  Ref<SceneObject> carsParent;
  GarageStage stage;
  GarageScreen screen;
  MaterialPtr driverSkin;  // the driver figures' and hands' skin
};

// `carsDir` holds garage.toml and the cars' settings files.
Garage BuildGarage(Scene& scene, const std::string& carsDir);
Garage BuildGarage(Scene& scene, const GarageData& data);

}  // namespace tv::scene
