#include "scene/traffic/TrafficData.h"

#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "scene/DataFile.h"

namespace tv::scene {

TrafficWorldData DefaultTrafficWorldData() {
  TrafficWorldData d;
  d.cars.paints = {{0.92f, 0.92f, 0.90f}, {0.70f, 0.08f, 0.06f}, {0.10f, 0.22f, 0.60f}, {0.62f, 0.63f, 0.66f},
                   {0.05f, 0.05f, 0.06f}};
  d.cars.cars = {{"SmallCar", {1.65f, 1.45f, 3.7f}, 950, 0.29f, true, {0.24f, 0.06f, 0.55f, 0.2f, 0.1f, 0.14f}},
                 {"Sedan", {1.82f, 1.45f, 4.7f}, 1450, 0.32f, false, {0.3f, 0.22f, 0.56f, 0.26f, 0.12f, 0.15f}},
                 {"Van", {2.0f, 2.2f, 5.3f}, 2300, 0.34f, false, {0.14f, 0.02f, 0.45f, 0.1f, 0.06f, 0.18f}},
                 {"Truck", {2.5f, 3.4f, 9.0f}, 9000, 0.5f, true, {0.12f, 0.62f, 0.42f, 0.06f, 0.05f, 0.35f, true}},
                 {"Bus", {2.55f, 3.1f, 12.0f}, 12000, 0.5f, false, {0.02f, 0.02f, 0.38f, 0.03f, 0.03f, 0.3f}}};
  d.roads.modules = {{"RoadPlain", 0.8f, 0}, {"RoadLamps", 1.0f, 25}};
  d.track.lanes = {{6, false, 20, true, false}, {2, false, 25, false, true}, {-2, true, 25, false, true},
                   {-6, true, 20, true, false}};
  return d;
}

namespace {

std::optional<toml::table> Parse(const std::string& path) { return data::Parse(path, "traffic data"); }

template <class T>
void Read(const toml::node_view<const toml::node>& n, T& out, const std::string& key) {
  data::Read(n, out, key, "traffic data");
}

bool ReadVector3(const toml::node_view<const toml::node>& n, Vector3& out) {
  const toml::array* a = n.as_array();
  if (!a || a->size() != 3) return false;
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    auto f = (*a)[i].value<double>();
    if (!f) return false;
    v[i] = static_cast<float>(*f);
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// Shares outside their ranges, or a cabin with no room left, keep the built-in shape.
void ReadShape(const toml::table& t, CarVariantData& v) {
  BodyShape s;
  struct Share {
    const char* key;
    float* field;
    float lo, hi;
  };
  const Share shares[] = {{"hood", &s.hood, 0.02f, 0.6f},         {"boot", &s.boot, 0, 0.7f},
                          {"waist", &s.waist, 0.3f, 0.8f},        {"roof_taper", &s.roofTaper, 0, 0.45f},
                          {"roof_narrow", &s.roofNarrow, 0, 0.3f}, {"clearance", &s.clearance, 0.05f, 0.5f}};
  for (const Share& sh : shares) {
    Read(t[sh.key], *sh.field, std::string("car.shape.") + sh.key);
    if (!(*sh.field >= sh.lo && *sh.field <= sh.hi)) {
      Log::Warning("traffic data: car '" + v.name + "' shape." + sh.key + " is outside " + std::to_string(sh.lo) +
                   ".." + std::to_string(sh.hi) + "; keeping the built-in shape");
      return;
    }
  }
  Read(t["cargo_box"], s.cargoBox, "car.shape.cargo_box");
  if (s.hood + s.boot > 0.85f) {
    Log::Warning("traffic data: car '" + v.name + "' shape leaves too little room for the cabin; keeping the built-in shape");
    return;
  }
  v.shape = s;
}

void ReadCars(const toml::table& t, CarCatalogData& c) {
  Read(t["presence_margin"], c.presenceMargin, "presence_margin");
  Read(t["lod1distance"], c.lod1distance, "lod1distance");
  Read(t["lod2distance"], c.lod2distance, "lod2distance");
  if (const toml::array* paints = t["paint"].as_array()) {
    std::vector<Color> read;
    for (const auto& p : *paints) {
      Vector3 rgb;
      if (const toml::table* pt = p.as_table(); pt && ReadVector3((*pt)["color"], rgb))
        read.push_back({rgb.x, rgb.y, rgb.z});
      else
        Log::Warning("traffic data: a paint without a colour [r, g, b] is skipped");
    }
    if (!read.empty()) c.paints = std::move(read);
  }
  if (const toml::array* cars = t["car"].as_array()) {
    std::vector<CarVariantData> read;
    for (const auto& n : *cars) {
      const toml::table* ct = n.as_table();
      if (!ct) continue;
      CarVariantData v;
      Read((*ct)["name"], v.name, "car.name");
      if ((*ct)["size"] && !ReadVector3((*ct)["size"], v.size))
        Log::Warning("traffic data: car '" + v.name + "' size is not [x, y, z]; using the default");
      Read((*ct)["mass"], v.mass, "car.mass");
      Read((*ct)["wheel_radius"], v.wheelRadius, "car.wheel_radius");
      std::string lights = v.flareLights ? "flares" : "blocks";
      Read((*ct)["lights"], lights, "car.lights");
      if (lights != "flares" && lights != "blocks")
        Log::Warning("traffic data: car '" + v.name + "' lights '" + lights + "' is neither flares nor blocks");
      v.flareLights = lights != "blocks";
      if (const toml::table* sh = ct->get_as<toml::table>("shape")) ReadShape(*sh, v);
      if (v.size.x <= 0 || v.size.y <= 0 || v.size.z <= 0 || v.mass <= 0) {
        Log::Warning("traffic data: car '" + v.name + "' has a size or mass that is not positive; skipped");
        continue;
      }
      read.push_back(v);
    }
    if (!read.empty()) c.cars = std::move(read);
  }
}

void ReadRoads(const toml::table& t, RoadData& r) {
  Read(t["module_length"], r.moduleLength, "module_length");
  Read(t["road_width"], r.roadWidth, "road_width");
  Read(t["barrier_offset"], r.barrierOffset, "barrier_offset");
  Read(t["lod1distance"], r.lod1distance, "lod1distance");
  Read(t["lod2distance"], r.lod2distance, "lod2distance");
  if (const toml::array* mods = t["module"].as_array()) {
    std::vector<RoadModuleData> read;
    for (const auto& n : *mods)
      if (const toml::table* mt = n.as_table()) {
        RoadModuleData m;
        Read((*mt)["name"], m.name, "module.name");
        Read((*mt)["barrier_height"], m.barrierHeight, "module.barrier_height");
        Read((*mt)["lamp_spacing"], m.lampSpacing, "module.lamp_spacing");
        read.push_back(m);
      }
    if (!read.empty()) r.modules = std::move(read);
  }
  if (r.moduleLength <= 0) {
    Log::Warning("traffic data: module_length must be positive; using 100");
    r.moduleLength = 100;
  }
}

void ReadTrack(const toml::table& t, TrackData& k) {
  Read(t["name"], k.name, "name");
  Read(t["number_of_roads"], k.numberOfRoads, "number_of_roads");
  Read(t["distance"], k.distance, "distance");
  if (const toml::array* lanes = t["lane"].as_array()) {
    std::vector<LaneData> read;
    for (const auto& n : *lanes)
      if (const toml::table* lt = n.as_table()) {
        LaneData l;
        Read((*lt)["x"], l.x, "lane.x");
        Read((*lt)["backward"], l.backward, "lane.backward");
        Read((*lt)["speed"], l.speed, "lane.speed");
        Read((*lt)["left"], l.left, "lane.left");
        Read((*lt)["right"], l.right, "lane.right");
        read.push_back(l);
      }
    if (!read.empty()) k.lanes = std::move(read);
  }
}

}  // namespace

TrafficWorldData LoadTrafficWorldData(const std::string& dataDir, const std::string& track) {
  TrafficWorldData d = DefaultTrafficWorldData();
  if (auto t = Parse(dataDir + "/traffic/cars.toml")) ReadCars(*t, d.cars);
  if (auto t = Parse(dataDir + "/traffic/roads.toml")) ReadRoads(*t, d.roads);
  if (auto t = Parse(dataDir + "/tracks/" + track + ".toml")) ReadTrack(*t, d.track);
  return d;
}

}  // namespace tv::scene
