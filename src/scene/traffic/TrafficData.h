// Parameters of the traffic track world, read from data/traffic/*.toml and
// data/tracks/*.toml. Missing files or fields keep the defaults below (with a warning).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "scene/cars/PlayerCarData.h"

namespace tv::scene {

struct CarVariantData {
  std::string name = "Car";
  Vector3 size{1.8f, 1.45f, 4.5f};  // m: body box width, height, length
  float mass = 1200;                // kg, > 0
  float wheelRadius = 0.3f;         // m
  bool flareLights = true;          // true: lamp objects; false: lamp slots switched by property blocks
  BodyShape shape;                  // proportions of the lofted body (the size's height includes the clearance)
};

struct CarCatalogData {
  float presenceMargin = 0.15f;  // m added on every side of the body for the presence box
  float lod1distance = 50;       // m
  float lod2distance = 100;      // m
  std::vector<Color> paints;     // at least one
  std::vector<CarVariantData> cars;
};

struct RoadModuleData {
  std::string name = "Road";
  float barrierHeight = 0.8f;  // m
  float lampSpacing = 0;       // m between street lamps; 0 for none
};

struct RoadData {
  float moduleLength = 100;  // m along z
  float roadWidth = 16;      // m
  float barrierOffset = 9;   // m from the centre line
  float lod1distance = 300;  // m
  float lod2distance = 600;  // m
  std::vector<RoadModuleData> modules;
};

struct LaneData {
  float x = 0;          // m, world x
  bool backward = false;
  float speed = 20;     // m/s
  bool left = false, right = false;
};

struct TrackData {
  std::string name = "Highway";
  int numberOfRoads = 5;
  float distance = 500;  // m
  std::vector<LaneData> lanes;
};

struct TrafficWorldData {
  CarCatalogData cars;
  RoadData roads;
  TrackData track;
};

// The built-in values (the same as the shipped data files).
TrafficWorldData DefaultTrafficWorldData();
// Reads `<dataDir>/traffic/cars.toml`, `<dataDir>/traffic/roads.toml` and
// `<dataDir>/tracks/<track>.toml`; what cannot be read keeps its default.
TrafficWorldData LoadTrafficWorldData(const std::string& dataDir, const std::string& track);

}  // namespace tv::scene
