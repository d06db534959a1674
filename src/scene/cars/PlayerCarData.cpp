/*
 * Turns the garage file's text into stage data and a car list, starting from built-in values and
 * replacing what the file gives correctly. A single bad value is reported and keeps its default,
 * but the car list is taken whole or not at all: one broken rule in ValidCarList brings back the
 * built-in cars. The stage is judged apart from the cars, so it survives a refused list. Each path
 * ends by loading the vehicle settings of the cars that were chosen.
 */
#include "scene/cars/PlayerCarData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <toml++/toml.h>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "platform/vehicle/CarSettingsToml.h"
#include "scene/kit/DataFile.h"

namespace tv::scene {

namespace {

// Every car is a body mesh, a physics car and its stored keys; a garage needs few.
constexpr size_t kMaxCars = 100;

// Leaves `settings` at its defaults; LoadSettings fills it later.
PlayerCarSpec Car(const char* name, const char* file, int id, int sort, int price, Color paint, BodyShape shape) {
  PlayerCarSpec c;
  c.name = name;
  c.settingsFile = file;
  c.id = id;
  c.sort = sort;
  c.price = price;
  c.paint = paint;
  c.shape = shape;
  return c;
}

// `what` names the file and the table ("cars/garage.toml: car 'Hatch'").
template <class T>
void Read(const toml::table& t, const char* key, T& out, const std::string& what) {
  // A missing key and a wrong type both leave `out` as it was, so the caller must put the default
  // there first. A whole number such as 10 also serves for a float.
  const toml::node* n = t.get(key);
  if (!n) {
    data::WarnOnce("garage data: " + what + "." + key + " is missing; keeping the default");
    return;
  }
  if (auto v = n->value<T>())
    out = *v;
  else
    data::WarnOnce("garage data: " + what + "." + key + " has the wrong type; keeping the default");
}

// Reads into a copy, so `out` changes only once the value has passed. The limits themselves are
// allowed: a hood of 0.6 is taken, while 0.7 is reported and the old value stays.
void ReadShare(const toml::table& t, const char* key, float& out, float lo, float hi, const std::string& what) {
  float v = out;
  Read(t, key, v, what);
  if (v < lo || v > hi) {
    Log::Warning("garage data: " + what + "." + key + " = " + std::to_string(v) + " is outside " +
                 std::to_string(lo) + ".." + std::to_string(hi) + "; keeping " + std::to_string(out));
    return;
  }
  out = v;
}

// All or nothing: `out` is written only after three numbers in 0..1 have been read, and alpha is
// set to 1. It reports nothing itself; the caller words the warning.
bool ReadColor(const toml::table& t, const char* key, Color& out) {
  const toml::array* a = t.get_as<toml::array>(key);
  if (!a) return false;
  if (a->size() != 3) return false;
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    auto f = (*a)[i].value<double>();
    if (!f || *f < 0 || *f > 1) return false;
    v[i] = static_cast<float>(*f);
  }
  out = {v[0], v[1], v[2], 1};
  return true;
}

void LoadSettings(std::vector<PlayerCarSpec>& cars, const std::string& carsDir) {
  for (PlayerCarSpec& c : cars) {
    if (c.settingsFile.empty()) continue;
    vehicle::CarSettings s;
    // Loaded into a local first, so a failed load leaves the car's settings untouched.
    if (vehicle::LoadCarSettings(carsDir + "/" + c.settingsFile, s)) c.settings = s;
    // Set after the load, so the list's name wins over one from the settings file.
    c.settings.name = c.name;
  }
}

}  // namespace

// Callers use this list without passing it through ValidCarList, so an edit here must keep those
// rules by hand. Ids and sort positions may differ: the Roadster has id 5 at position 4 and the
// Supercar id 4 at position 5.
GarageData DefaultGarageData() {
  GarageData d;
  d.cars = {
      Car("Hatch", "player_hatch.toml", 0, 0, 0, {0.85f, 0.12f, 0.1f, 1}, {0.26f, 0.12f, 0.56f, 0.2f, 0.1f, 0.15f}),
      Car("Saloon", "player_saloon.toml", 1, 1, 15000, {0.15f, 0.25f, 0.55f, 1}, {0.3f, 0.2f, 0.55f, 0.24f, 0.11f, 0.15f}),
      Car("Estate", "player_estate.toml", 2, 2, 30000, {0.25f, 0.4f, 0.3f, 1}, {0.28f, 0.05f, 0.54f, 0.12f, 0.09f, 0.18f}),
      Car("Coupe", "player_coupe.toml", 3, 3, 60000, {0.95f, 0.75f, 0.1f, 1}, {0.34f, 0.2f, 0.6f, 0.32f, 0.14f, 0.13f}),
      Car("Roadster", "player_roadster.toml", 5, 4, 90000, {0.1f, 0.1f, 0.12f, 1}, {0.38f, 0.24f, 0.66f, 0.3f, 0.16f, 0.12f}),
      Car("Supercar", "player_supercar.toml", 4, 5, 200000, {0.9f, 0.9f, 0.92f, 1}, {0.22f, 0.3f, 0.62f, 0.38f, 0.18f, 0.1f}),
  };
  return d;
}

bool ValidCarList(const std::vector<PlayerCarSpec>& cars, std::string* why) {
  // Stores the reason if the caller asked for one and returns false, so that each check stays a
  // single return.
  auto fail = [&](std::string m) {
    if (why) *why = std::move(m);
    return false;
  };
  const int n = static_cast<int>(cars.size());
  if (n == 0) return fail("the list is empty");
  // Counts how often each number is used. With n cars, all numbers within 0..n-1 and none used
  // twice, each must occur exactly once, so gaps need no check of their own.
  std::vector<int> ids(n, 0), sorts(n, 0);
  for (const PlayerCarSpec& c : cars) {
    // The range checks must stay ahead of the counting below, which uses id and sort as indexes.
    if (c.id < 0 || c.id >= n) return fail("car '" + c.name + "' has id " + std::to_string(c.id) + " outside 0.." + std::to_string(n - 1));
    if (c.sort < 0 || c.sort >= n)
      return fail("car '" + c.name + "' has sort " + std::to_string(c.sort) + " outside 0.." + std::to_string(n - 1));
    if (++ids[c.id] > 1) return fail("id " + std::to_string(c.id) + " is used twice");
    if (++sorts[c.sort] > 1) return fail("sort " + std::to_string(c.sort) + " is used twice");
    if (c.price < 0) return fail("car '" + c.name + "' has a negative price");
    if (c.name.empty()) return fail("a car has no name");
    if (c.sort == 0 && c.id != 0) return fail("the car at sort position 0 must have id 0");
  }
  // Compares addresses to skip a car's own entry, so two entries with equal contents still count
  // as a clash.
  for (const PlayerCarSpec& a : cars)
    for (const PlayerCarSpec& b : cars)
      if (&a != &b && a.name == b.name) return fail("the name '" + a.name + "' is used twice");
  return true;
}

GarageData ParseGarageData(const std::string& text, const std::string& carsDir, const std::string& source) {
  GarageData d = DefaultGarageData();
  toml::table t;
  try {
    t = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    // Nothing of a file that fails to parse is used, so the stage stays at its default too.
    Log::WarningOnce("garage data: cannot parse " + source + ": " + std::string(e.description()) + "; using the built-in cars");
    LoadSettings(d.cars, carsDir);
    return d;
  }
  if (const toml::table* st = t["stage"].as_table()) {
    const toml::array* p = st->get_as<toml::array>("position");
    // Turns false at the first bad entry and ends the loop, so a half-read position is never
    // stored. A missing array or a wrong length skips the loop altogether.
    bool placed = p && p->size() == 3;
    float v[3] = {0, 0, 0};
    for (size_t i = 0; placed && i < 3; ++i) {
      const std::optional<double> f = (*p)[i].value<double>();
      placed = f && std::isfinite(*f) && std::fabs(*f) <= 1000;
      if (placed) v[i] = static_cast<float>(*f);
    }
    if (placed)
      d.stage.position = {v[0], v[1], v[2]};
    else
      Log::Warning("garage data: " + source + ": stage.position is not [x, y, z] within 1000 m; keeping the default");
    ReadShare(*st, "turn_speed", d.stage.turnSpeed, 0, 90, source + ": stage");
    ReadShare(*st, "floor_size", d.stage.floorSize, 6, 100, source + ": stage");
  } else {
    Log::Warning("garage data: " + source + " has no [stage]; keeping the default stage");
  }
  if (const toml::array* list = t["car"].as_array()) {
    std::vector<PlayerCarSpec> cars;
    for (const toml::node& n : *list) {
      const toml::table* ct = n.as_table();
      // An entry that is not a table is passed over and does not count towards the ids' range.
      if (!ct) continue;
      PlayerCarSpec c;
      // Read first because the messages for the other keys quote the name; without one they say
      // 'Car'.
      Read(*ct, "name", c.name, source + ": car");
      const std::string what = source + ": car '" + c.name + "'";
      Read(*ct, "settings", c.settingsFile, what);
      // A missing id or sort stays 0. Beside another car that has 0, that makes ValidCarList
      // refuse the whole list.
      Read(*ct, "id", c.id, what);
      Read(*ct, "sort", c.sort, what);
      Read(*ct, "price", c.price, what);
      if (!ReadColor(*ct, "paint", c.paint))
        Log::Warning("garage data: " + what + ".paint is " + (ct->contains("paint") ? "not [r, g, b] in 0..1" : "missing") +
                     "; keeping the default");
      if (const toml::table* sh = ct->get_as<toml::table>("shape")) {
        BodyShape& s = c.shape;
        ReadShare(*sh, "hood", s.hood, 0.05f, 0.6f, what);
        ReadShare(*sh, "boot", s.boot, 0, 0.5f, what);
        ReadShare(*sh, "waist", s.waist, 0.3f, 0.8f, what);
        ReadShare(*sh, "roof_taper", s.roofTaper, 0, 0.45f, what);
        ReadShare(*sh, "roof_narrow", s.roofNarrow, 0, 0.3f, what);
        ReadShare(*sh, "clearance", s.clearance, 0.05f, 0.5f, what);
        // Each share may be within its own limits and still leave no cabin: 0.5 and 0.4 take 0.9
        // of the length. At least 0.2 must remain, otherwise all the shape's values go back to
        // their defaults, not just these two.
        if (s.hood + s.boot > 0.8f) {
          Log::Warning("garage data: " + what + " leaves too little room for the cabin; using the default shape");
          s = BodyShape{};
        }
      }
      cars.push_back(std::move(c));
    }
    std::string why;
    // The size is checked first, which also bounds the pairwise name check to 100 by 100. The list
    // is moved into place only after both checks pass.
    if (cars.size() > kMaxCars)
      Log::ErrorOnce("garage data: " + source + ": " + std::to_string(cars.size()) + " cars, more than " +
                 std::to_string(kMaxCars) + "; using the built-in cars");
    else if (ValidCarList(cars, &why))
      d.cars = std::move(cars);
    else
      Log::ErrorOnce("garage data: " + source + ": " + why + "; using the built-in cars");
  } else {
    Log::ErrorOnce("garage data: " + source + " lists no cars; using the built-in cars");
  }
  // Runs once the list is settled, so no settings are read for cars that were refused.
  LoadSettings(d.cars, carsDir);
  return d;
}

GarageData LoadGarageData(const std::string& carsDir) {
  const std::string path = carsDir + "/garage.toml";
  std::string problem;
  const std::optional<std::string> text = ReadDataFile(path, problem);
  if (!text) {
    Log::WarningOnce("garage data: " + path + " " + problem + "; using the built-in cars");
    GarageData d = DefaultGarageData();
    LoadSettings(d.cars, carsDir);
    return d;
  }
  // The path goes along as the source, so that messages name the file.
  return ParseGarageData(*text, carsDir, path);
}

}  // namespace tv::scene
