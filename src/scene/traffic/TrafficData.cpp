/*
 * Fills the traffic world's parameters in two layers: built-in values first, then whatever three
 * TOML files supply on top. The loader hands each parsed file to its own reader, which writes
 * straight into the matching section, so a file that cannot be parsed leaves just its section at
 * the defaults. Single values are replaced one by one. Lists are gathered in a local vector and
 * swapped in whole, and only when at least one entry was accepted, so a built-in list never
 * becomes empty.
 */
#include "scene/traffic/TrafficData.h"

#include <toml++/toml.h>

#include "platform/base/Log.h"
#include "scene/kit/DataFile.h"

namespace tv::scene {

// Sets only the lists; the single values come from the initialisers in the structs. The braces
// fill fields by position, so reordering fields in the header would move these numbers without any
// error when the types still fit.
TrafficWorldData DefaultTrafficWorldData() {
  TrafficWorldData d;
  d.cars.paints = {{0.92f, 0.92f, 0.90f}, {0.70f, 0.08f, 0.06f}, {0.10f, 0.22f, 0.60f}, {0.62f, 0.63f, 0.66f},
                   {0.05f, 0.05f, 0.06f}};
  d.cars.cars = {{"SmallCar", {1.65f, 1.45f, 3.7f}, 950, 0.29f, true, {0.24f, 0.06f, 0.55f, 0.2f, 0.1f, 0.14f}},
                 {"Sedan", {1.82f, 1.45f, 4.7f}, 1450, 0.32f, false, {0.3f, 0.22f, 0.56f, 0.26f, 0.12f, 0.15f}},
                 {"Van", {2.0f, 2.2f, 5.3f}, 2300, 0.34f, false, {0.14f, 0.02f, 0.45f, 0.1f, 0.06f, 0.18f}},
                 {"Truck", {2.5f, 3.4f, 9.0f}, 9000, 0.5f, true, {0.12f, 0.62f, 0.42f, 0.06f, 0.05f, 0.35f, true}},
                 {"Bus", {2.55f, 3.1f, 12.0f}, 12000, 0.5f, false, {0.02f, 0.02f, 0.38f, 0.03f, 0.03f, 0.3f}}};
  // A spacing of 25 on the default 100 m module puts lamps at z = -50, -25, 0 and 25. The end at
  // 50 is left out, so the next module's first lamp continues the row.
  d.roads.modules = {{"RoadPlain", 0.8f, 0}, {"RoadLamps", 1.0f, 25}};
  d.track.lanes = {{6, false, 20, true, false}, {2, false, 25, false, true}, {-2, true, 25, false, true},
                   {-6, true, 20, true, false}};
  return d;
}

namespace {

using data::Parse;

using data::Presence;

// Callers pass `out` already holding the value that should stand when the key gives none.
template <class T>
void Read(const toml::node_view<const toml::node>& n, T& out, const std::string& key, const std::string& file,
          Presence presence = Presence::Required) {
  data::Read(n, out, key, file, "traffic data", presence);
}

// T is deduced from `out` and from both bounds, so the limits must be literals of the field's own
// type: 0.0f for a float, 1 for an int. Mixed types do not compile.
template <class T>
void Ranged(const toml::node_view<const toml::node>& n, T& out, const std::string& key, T lo, T hi,
            const std::string& file, Presence presence = Presence::Required) {
  data::ReadInRange(n, out, key, lo, hi, file, "traffic data", presence);
}

// Beyond these a list only costs memory and frame time.
constexpr size_t kMaxListed = 64;

// Writes `out` only after all three numbers were read, so on failure the caller's value stays
// whole. A missing key counts as a failure too, because its view yields no array.
bool ReadVector3(const toml::node_view<const toml::node>& n, Vector3& out) {
  const toml::array* a = n.as_array();
  if (!a || a->size() != 3) return false;
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    // Asking for a double also accepts TOML integers, so [2, 2, 5] is a valid size.
    auto f = (*a)[i].value<double>();
    if (!f) return false;
    v[i] = static_cast<float>(*f);
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// Shares outside their ranges, or a cabin with no room left, keep the built-in shape.
void ReadShape(const toml::table& t, CarVariantData& v, const std::string& path) {
  // Everything is read into this copy and assigned at the end, so a rejected share discards the
  // whole shape. The shape kept is BodyShape's own default, since the caller passes a freshly made
  // variant, not the built-in car of the same name.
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
    Read(t[sh.key], *sh.field, std::string("car.shape.") + sh.key, path);
    // The test is written as "not inside" because TOML allows nan: every comparison with it is
    // false, so it is rejected here, while "below lo or above hi" would let it through.
    if (!(*sh.field >= sh.lo && *sh.field <= sh.hi)) {
      Log::Warning("traffic data: car '" + v.name + "' shape." + sh.key + " is outside " + std::to_string(sh.lo) +
                   ".." + std::to_string(sh.hi) + "; keeping the built-in shape");
      return;
    }
  }
  Read(t["cargo_box"], s.cargoBox, "car.shape.cargo_box", path, Presence::Optional);
  // Each share can pass alone and still crowd out the cabin: hood 0.4 and boot 0.5 are both in
  // range, but their sum of 0.9 is over the limit.
  if (s.hood + s.boot > 0.85f) {
    Log::Warning("traffic data: car '" + v.name + "' shape leaves too little room for the cabin; keeping the built-in shape");
    return;
  }
  v.shape = s;
}

void ReadCars(const toml::table& t, CarCatalogData& c, const std::string& path) {
  Ranged(t["presence_margin"], c.presenceMargin, "presence_margin", 0.0f, 2.0f, path);
  Ranged(t["lod1distance"], c.lod1distance, "lod1distance", 0.0f, 10000.0f, path);
  Ranged(t["lod2distance"], c.lod2distance, "lod2distance", 0.0f, 10000.0f, path);
  const toml::array* paints = t["paint"].as_array();
  if (paints) {
    std::vector<Color> read;
    for (const auto& p : *paints) {
      Vector3 rgb;
      if (read.size() == kMaxListed) break;
      // The range test sits in the same condition as the parsing, so a colour written as 0..255 is
      // skipped with a warning instead of being scaled.
      if (const toml::table* pt = p.as_table(); pt && ReadVector3((*pt)["color"], rgb) && rgb.x >= 0 && rgb.x <= 1 &&
                                                rgb.y >= 0 && rgb.y <= 1 && rgb.z >= 0 && rgb.z <= 1)
        read.push_back({rgb.x, rgb.y, rgb.z});
      else
        Log::Warning("traffic data: " + path + ": a paint without a colour [r, g, b] in 0..1 is skipped");
    }
    // Keeps the catalogue's rule of at least one paint even when every listed paint was skipped.
    if (!read.empty()) c.paints = std::move(read);
  }
  if (!paints || paints->empty())
    Log::Warning("traffic data: " + path + " lists no paints; using the built-in paints");
  const toml::array* cars = t["car"].as_array();
  if (cars) {
    std::vector<CarVariantData> read;
    for (const auto& n : *cars) {
      const toml::table* ct = n.as_table();
      if (!ct || read.size() == kMaxListed) continue;
      // Starts from the struct's defaults, so a car without a valid mass gets 1200 kg, even if it
      // shares its name with a built-in car.
      CarVariantData v;
      // Read before the other fields because their warnings quote the name.
      Read((*ct)["name"], v.name, "car.name", path);
      if ((*ct)["size"] && !ReadVector3((*ct)["size"], v.size))
        Log::Warning("traffic data: " + path + ": car '" + v.name + "' size is not [x, y, z]; using the default");
      Ranged((*ct)["mass"], v.mass, "car.mass", 50.0f, 100000.0f, path);
      Ranged((*ct)["wheel_radius"], v.wheelRadius, "car.wheel_radius", 0.1f, 2.0f, path);
      // Begins as the word for the current flag, so a missing key leaves the flag as it was.
      std::string lights = v.flareLights ? "flares" : "blocks";
      Read((*ct)["lights"], lights, "car.lights", path);
      if (lights != "flares" && lights != "blocks")
        Log::Warning("traffic data: car '" + v.name + "' lights '" + lights + "' is neither flares nor blocks");
      // Any word but "blocks" means flares, so a misspelt "block" warns above and ends up with
      // flares.
      v.flareLights = lights != "blocks";
      if (const toml::table* sh = ct->get_as<toml::table>("shape")) ReadShape(*sh, v, path);
      // Unlike a bad shape, a size out of range drops the whole car: the body, colliders and axle
      // positions are all derived from it.
      const bool sized = v.size.x >= 0.5f && v.size.x <= 20 && v.size.y >= 0.5f && v.size.y <= 20 &&
                         v.size.z >= 0.5f && v.size.z <= 30;
      if (!sized) {
        Log::Warning("traffic data: " + path + ": car '" + v.name + "' size is outside 0.5..20 m (length 0.5..30); skipped");
        continue;
      }
      read.push_back(v);
    }
    // The file's list replaces the built-in one and is not merged with it: one valid car in the
    // file leaves a catalogue of one.
    if (!read.empty()) c.cars = std::move(read);
  }
  if (!cars || cars->empty()) Log::Warning("traffic data: " + path + " lists no cars; using the built-in cars");
}

// A null `mods` means the key is absent or not an array; the caller gives the warning for that.
void ReadModules(const toml::array* mods, std::vector<RoadModuleData>& out, const std::string& path) {
  if (!mods) return;
  std::vector<RoadModuleData> read;
  for (const auto& n : *mods)
    if (const toml::table* mt = n.as_table(); mt && read.size() < kMaxListed) {
      RoadModuleData m;
      Read((*mt)["name"], m.name, "module.name", path);
      Ranged((*mt)["barrier_height"], m.barrierHeight, "module.barrier_height", 0.0f, 10.0f, path);
      Ranged((*mt)["lamp_spacing"], m.lampSpacing, "module.lamp_spacing", 0.0f, 1000.0f, path, Presence::Optional);
      // Zero means no lamps and must pass untouched, so only values between 0 and 5 are raised.
      // The road template plants a light at every step: 0.5 m on a 100 m module would make 200,
      // while 5 m makes 20.
      if (m.lampSpacing > 0 && m.lampSpacing < 5) {
        Log::Warning("traffic data: " + path + ": 'module.lamp_spacing' below 5 m plants too many lamps; using 5");
        m.lampSpacing = 5;
      }
      read.push_back(m);
    }
  if (!read.empty()) out = std::move(read);
}

void ReadRoads(const toml::table& t, RoadData& r, const std::string& path) {
  Ranged(t["module_length"], r.moduleLength, "module_length", 10.0f, 1000.0f, path);
  Ranged(t["road_width"], r.roadWidth, "road_width", 4.0f, 100.0f, path);
  Ranged(t["barrier_offset"], r.barrierOffset, "barrier_offset", 2.0f, 100.0f, path);
  Ranged(t["lod1distance"], r.lod1distance, "lod1distance", 0.0f, 10000.0f, path);
  Ranged(t["lod2distance"], r.lod2distance, "lod2distance", 0.0f, 10000.0f, path);
  const toml::array* mods = t["module"].as_array();
  ReadModules(mods, r.modules, path);
  if (!mods || mods->empty()) Log::Warning("traffic data: " + path + " lists no modules; using the built-in roads");
}

void ReadTrack(const toml::table& t, TrackData& k, const std::string& path) {
  Read(t["name"], k.name, "name", path);
  // A track of leapfrogging pieces has no ring of roads.
  Ranged(t["number_of_roads"], k.numberOfRoads, "number_of_roads", 1, 15, path,
         t.contains("leapfrog") ? Presence::Optional : Presence::Required);
  Ranged(t["distance"], k.distance, "distance", 50.0f, 5000.0f, path);
  if (const toml::array* lanes = t["lane"].as_array()) {
    std::vector<LaneData> read;
    for (const auto& n : *lanes)
      if (const toml::table* lt = n.as_table(); lt && read.size() < kMaxListed) {
        LaneData l;
        Ranged((*lt)["x"], l.x, "lane.x", -50.0f, 50.0f, path);
        Read((*lt)["backward"], l.backward, "lane.backward", path);
        // Never negative: the direction of travel is given by `backward`, not by the sign of the
        // speed.
        Ranged((*lt)["speed"], l.speed, "lane.speed", 0.0f, 80.0f, path);
        Read((*lt)["left"], l.left, "lane.left", path, Presence::Optional);
        Read((*lt)["right"], l.right, "lane.right", path, Presence::Optional);
        read.push_back(l);
      }
    // A track without a usable lane table keeps the four built-in lanes.
    if (!read.empty()) k.lanes = std::move(read);
  }
}

}  // namespace

// `track` is the bare file name without folder or extension. The three files do not depend on each
// other, so their order here is free.
TrafficWorldData LoadTrafficWorldData(const std::string& dataDir, const std::string& track) {
  TrafficWorldData d = DefaultTrafficWorldData();
  const std::string cars = dataDir + "/traffic/cars.toml", roads = dataDir + "/traffic/roads.toml",
                    trackFile = dataDir + "/tracks/" + track + ".toml";
  if (auto t = Parse(cars)) ReadCars(*t, d.cars, cars);
  if (auto t = Parse(roads)) ReadRoads(*t, d.roads, roads);
  if (auto t = Parse(trackFile)) ReadTrack(*t, d.track, trackFile);
  return d;
}

}  // namespace tv::scene
