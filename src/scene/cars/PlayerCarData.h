// The garage's car list as data (data/cars/garage.toml): each car's template name,
// its vehicle settings file, id, sort position, price, paint and body shape. Bad
// entries are reported and the built-in list is used instead, so the garage always
// has a free starter with id 0 at sort position 0.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/vehicle/CarSettings.h"

namespace tv::scene {

// Proportions that turn the settings' body box into a car; lengths as shares of the
// body length, heights as shares of the body height.
struct BodyShape {
  float hood = 0.28f;         // share of the length ahead of the windscreen, 0.05..0.6
  float boot = 0.18f;         // share of the length behind the rear window, 0..0.5
  float waist = 0.55f;        // share of the height below the windows, 0.3..0.8
  float roofTaper = 0.22f;    // share of the cabin's length the roof is drawn in at each end, 0..0.45
  float roofNarrow = 0.12f;   // share of the width the roof is drawn in at each side, 0..0.3
  float clearance = 0.16f;    // m between the road and the underside at rest, 0.05..0.5
  bool cargoBox = false;      // a goods box on the body behind the cab (lorries)
};

struct PlayerCarSpec {
  std::string name = "Car";         // template "PlayerCars/" + name
  std::string settingsFile;         // vehicle settings, relative to the cars folder; empty keeps the defaults
  int id = 0;                       // 0..count-1, each once
  int sort = 0;                     // 0..count-1, each once
  int price = 0;                    // coins, >= 0
  Color paint{0.9f, 0.9f, 0.9f, 1};  // the paint before the player picks one (the garage repaints it)
  BodyShape shape;
  vehicle::CarSettings settings;    // read from settingsFile
};

struct GarageStageData {
  Vector3 position{0, 0, -400};  // m, world position of the stage floor's centre (away from the road world)
  float turnSpeed = 10;          // degrees per second the car on show turns, 0..90
  float floorSize = 14;          // m, side of the square floor
};

struct GarageData {
  GarageStageData stage;
  std::vector<PlayerCarSpec> cars;
};

// The built-in list: six cars, the first one free.
GarageData DefaultGarageData();
// Reads `<carsDir>/garage.toml` and each car's settings file from `carsDir`.
GarageData LoadGarageData(const std::string& carsDir);
// Parses the list from text (settings files still come from `carsDir`).
GarageData ParseGarageData(const std::string& text, const std::string& carsDir, const std::string& source);
// Whether ids and sort positions are each 0..count-1 once and the free starter is
// id 0 at sort position 0; the first fault is described in `why`.
bool ValidCarList(const std::vector<PlayerCarSpec>& cars, std::string* why = nullptr);

}  // namespace tv::scene
