// Registers the player cars ("PlayerCars/" + name) and the wheel sets with the
// engine's templates, and gives the garage its car list with the same paint
// materials the templates draw with.
#pragma once

#include <vector>

#include "garage/MenuCars.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/cars/PlayerCarTemplate.h"

namespace tv {
class Engine;
}

namespace tv::scene {

struct PlayerCarCatalog {
  PlayerCarMaterials materials;
  std::vector<MenuCars> menuCars;  // in sort order
};

PlayerCarCatalog RegisterPlayerCars(Engine& engine, const GarageData& data);

}  // namespace tv::scene
