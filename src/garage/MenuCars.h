// One entry of the garage's car list: which template to build, what it costs, its
// body paint and its place in the browsing order.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/math/Color.h"
#include "platform/render/Material.h"
#include "platform/vehicle/CarFigures.h"

namespace tv {

struct MenuCars {
  std::string gameCarResourcesName;  // the template is "PlayerCars/" + this name
  int cost = 0;                      // coins, >= 0; the car at sort position 0 is free
  MaterialPtr material;              // the car's body paint, shared by its body parts
  Color color = Color::white();      // body colour last set through SetNewColor
  Color paint{0.9f, 0.9f, 0.9f, 1};  // the car's own paint, shown until the player stores one
  int carID = 0;                     // stable id, 0..count-1; every per-car key uses it
  int carSortID = 0;                 // position in the garage order, 0..count-1
  // The car's vehicle settings, for the figures the garage shows (null: none shown);
  // the figures are worked out the first time the car is on show.
  std::shared_ptr<const vehicle::CarSettings> settings;
  std::optional<vehicle::CarFigures> figures;
};

}  // namespace tv
