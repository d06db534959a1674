/*
 * Turns each car spec into two things in one pass: a garage entry and a template that builds the
 * car on request. Both hold the same paint material, so a change made through the entry's material
 * also shows on cars built with it.
 */
#include "scene/cars/RegisterPlayerCars.h"

#include <algorithm>
#include <memory>

#include "platform/resources/Resources.h"
#include "scene/cars/CarPaint.h"
#include "scene/cars/CustomWheelTemplates.h"
#include "scene/cars/DriverFigures.h"

namespace tv::scene {

PlayerCarCatalog RegisterPlayerCars(Engine& engine, const GarageData& data) {
  PlayerCarCatalog out;
  out.materials = MakePlayerCarMaterials();
  Resources& res = Resources::Of(engine);
  for (const PlayerCarSpec& spec : data.cars) {
    MenuCars entry;
    entry.gameCarResourcesName = spec.name;
    entry.cost = spec.price;
    entry.material = std::make_shared<Material>("Standard", spec.name + "Paint");
    entry.material->color(spec.paint);
    entry.paint = spec.paint;
    entry.settings = std::make_shared<const vehicle::CarSettings>(spec.settings);
    CarPaintFinish(*entry.material);
    entry.carID = spec.id;
    entry.carSortID = spec.sort;
    auto shared = std::make_shared<const PlayerCarSpec>(spec);
    // The lambda can run long after this call, so it shares ownership of its own copy of the spec;
    // a reference to the loop's `spec` would dangle once `data` is gone.
    res.Register("PlayerCars/" + spec.name, [shared, paint = entry.material, mats = out.materials](
                                                 Scene& s, Transform* parent) -> SceneObject& {
      return BuildPlayerCar(s, parent, *shared, paint, mats);
    });
    out.menuCars.push_back(std::move(entry));
  }
  // Garage order follows carSortID, not the order in `data`. std::sort is not stable, so cars with
  // equal ids may come out either way round.
  std::sort(out.menuCars.begin(), out.menuCars.end(),
            [](const MenuCars& a, const MenuCars& b) { return a.carSortID < b.carSortID; });
  RegisterWheelSets(engine, out.materials.wheels, out.materials.tyre);
  RegisterDriverFigures(engine, out.materials.skin);
  return out;
}

}  // namespace tv::scene
