/*
 * Turns the TOML files under the data directory's tracks folder into the plain structs that the
 * track builders take. Three loaders at the end are the entry points, and the helpers above them
 * each fill one table of a file. A struct starts with its defaults and a helper overwrites what it
 * can read, so a bad or absent value costs one setting, not the track. After reading, the loaders
 * and helpers repair values that are legal alone but not together, such as barriers inside the
 * tarmac. Some repairs use fields set just before, so the order of those steps matters.
 */
#include "scene/tracks/TrackData.h"

#include <toml++/toml.h>

#include <optional>

#include "platform/base/Log.h"
#include "scene/kit/DataFile.h"
#include "scene/tracks/TrackProps.h"

namespace tv::scene {

namespace {

using data::Parse;

using data::Presence;

// Binds the "track data" label used in log messages. Presence defaults to Required, so a key that
// a file may leave out has to be passed as Optional at the call.
template <class T>
void Read(const toml::node_view<const toml::node>& n, T& out, const std::string& key, const std::string& file,
          Presence presence = Presence::Required) {
  data::Read(n, out, key, file, "track data", presence);
}

// T is deduced from `out`, `lo` and `hi` together, so the bounds must have exactly the field's
// type: 0.0f for a float, 0 for an int. A mixed call does not compile.
template <class T>
void Ranged(const toml::node_view<const toml::node>& n, T& out, const std::string& key, T lo, T hi,
            const std::string& file, Presence presence = Presence::Required) {
  data::ReadInRange(n, out, key, lo, hi, file, "track data", presence);
}

// 0 switches lamps off; a spacing of a few centimetres would plant thousands.
void LampSpacing(const toml::node_view<const toml::node>& n, float& out, const std::string& key,
                 const std::string& file) {
  Ranged(n, out, key, 0.0f, 1000.0f, file, Presence::Optional);
  // 0 passes through untouched because it means no lamps. A value of 3 becomes 5, while 5 and
  // above stay as read.
  if (out > 0 && out < 5) {
    Log::Warning("track data: " + file + ": '" + key + "' below 5 m plants too many lamps; using 5");
    out = 5;
  }
}

// More modules than this would only repeat; each one is a set of meshes.
constexpr size_t kMaxModules = 32;

// All or nothing: `out` changes when the value is an array of exactly three numbers in 0..1, and
// otherwise keeps the colour it came with. Alpha is set to 1, so a file cannot give a transparent
// colour.
void ReadColor(const toml::node_view<const toml::node>& n, Color& out, const std::string& what, const std::string& path) {
  if (!n) {
    data::Missing(what, "the default colour", path, "track data");
    return;
  }
  const toml::array* a = n.as_array();
  float v[3];
  bool ok = a && a->size() == 3;
  for (size_t i = 0; ok && i < 3; ++i) {
    // Asking for a double also accepts whole numbers, so [1, 1, 0] is as good as [1.0, 1.0, 0.0].
    // A string here gives no value and fails the whole colour.
    auto f = (*a)[i].value<double>();
    ok = f && *f >= 0 && *f <= 1;
    if (ok) v[i] = static_cast<float>(*f);
  }
  if (ok)
    out = {v[0], v[1], v[2], 1};
  else
    Log::Warning("track data: " + path + ": '" + what + "' is not [r, g, b] in 0..1; keeping the default");
}

void ReadLook(const toml::table& t, TrackLookData& look, const std::string& path) {
  Read(t["term"], look.term, "term", path);
  const toml::table* l = t["look"].as_table();
  // `term` lives at the top level of the file, not in [look], so it is read before this return. A
  // file without [look] can still name itself, and keeps the default colours and no rain.
  if (!l) return;
  ReadColor((*l)["ground"], look.ground, "look.ground", path);
  ReadColor((*l)["sky"], look.sky, "look.sky", path);
  ReadColor((*l)["fog_day"], look.fogDay, "look.fog_day", path);
  ReadColor((*l)["fog_night"], look.fogNight, "look.fog_night", path);
  Read((*l)["rain"], look.rain, "look.rain", path, Presence::Optional);
}

// Shared by the traffic tracks and the drift lot, both of which keep these keys in their [surface]
// table.
void ReadAsphalt(const toml::table& t, AsphaltLook& a, const std::string& path) {
  ReadColor(t["asphalt"], a.base, "surface.asphalt", path);
  Ranged(t["grain"], a.grain, "surface.grain", 0.0f, 1.0f, path);
  Ranged(t["wear"], a.wear, "surface.wear", 0.0f, 1.0f, path);
  Ranged(t["patches"], a.patches, "surface.patches", 0, 8, path);
  Ranged(t["cracks"], a.cracks, "surface.cracks", 0, 20, path);
  Ranged(t["tyre_arcs"], a.tyreArcs, "surface.tyre_arcs", 0, 20, path, Presence::Optional);
}

// An unknown word gives Double whatever the struct held before. An absent key must therefore not
// get here, and ReadSurface sees to that by skipping an empty string.
LineKind ReadLineKind(const std::string& s) {
  if (s == "double") return LineKind::Double;
  if (s == "dashed") return LineKind::Dashed;
  if (s == "solid") return LineKind::Solid;
  Log::Warning("track data: centre_line '" + s + "' is none of double, dashed, solid; using double");
  return LineKind::Double;
}

ShoulderKind ReadShoulder(const std::string& s) {
  if (s == "gravel") return ShoulderKind::Gravel;
  if (s == "grass") return ShoulderKind::Grass;
  if (s == "sidewalk") return ShoulderKind::Sidewalk;
  if (s == "none") return ShoulderKind::None;
  Log::Warning("track data: shoulder '" + s + "' is none of gravel, grass, sidewalk, none; using gravel");
  return ShoulderKind::Gravel;
}

void ReadSurface(const toml::table& t, RoadLookData& r, const std::string& path) {
  const toml::table* s = t["surface"].as_table();
  if (!s) return;
  ReadAsphalt(*s, r.asphalt, path);
  std::string centre, shoulder;
  Read((*s)["centre_line"], centre, "surface.centre_line", path);
  if (!centre.empty()) r.markings.centre = ReadLineKind(centre);
  Read((*s)["yellow_centre"], r.markings.yellowCentre, "surface.yellow_centre", path, Presence::Optional);
  Ranged((*s)["line_width"], r.markings.width, "surface.line_width", 0.05f, 1.0f, path);
  Ranged((*s)["dash"], r.markings.dash, "surface.dash", 0.5f, 50.0f, path);
  Ranged((*s)["gap"], r.markings.gap, "surface.gap", 0.5f, 50.0f, path);
  Read((*s)["edge_lines"], r.markings.edges, "surface.edge_lines", path);
  Read((*s)["shoulder"], shoulder, "surface.shoulder", path);
  if (!shoulder.empty()) r.shoulder = ReadShoulder(shoulder);
  // Has to follow the assignment of r.shoulder above, since it depends on the kind finally in
  // force, read or default. With no shoulder, its width may be missing.
  const Presence ofShoulder = r.shoulder == ShoulderKind::None ? Presence::Optional : Presence::Required;
  Ranged((*s)["shoulder_width"], r.shoulderWidth, "surface.shoulder_width", 0.0f, 20.0f, path, ofShoulder);
  // ReadColor reports every absent key as missing, so for a road without a shoulder it is called
  // just when the colour is actually there.
  if ((*s)["shoulder_color"] || ofShoulder == Presence::Required)
    ReadColor((*s)["shoulder_color"], r.shoulderColor, "surface.shoulder_color", path);
}

// Compares against PropKindName, so names are spelled in one place. A new kind needs an entry in
// the enum, in this list, in PropKindName and in the warning text; left out of this list, it would
// be read as open.
PropKind ReadProps(const std::string& s, const std::string& module) {
  for (PropKind k : {PropKind::Open, PropKind::Buildings, PropKind::Towers, PropKind::Trees, PropKind::Hills,
                     PropKind::Signs, PropKind::Fence, PropKind::Hedges, PropKind::Fields, PropKind::Conifers,
                     PropKind::StreetTrees})
    if (s == PropKindName(k)) return k;
  Log::Warning("track data: module '" + module + "' props '" + s +
               "' is none of open, buildings, towers, trees, hills, signs, fence, hedges, fields, conifers, street_trees; using open");
  return PropKind::Open;
}

// One name or a list of names.
std::vector<PropKind> ReadPropList(const toml::node_view<const toml::node>& n, const std::string& module) {
  std::vector<PropKind> out;
  // A lone string is treated as a list of one. List entries keep their order and any duplicates,
  // because the props are drawn together in that order.
  if (auto one = n.value<std::string>()) out.push_back(ReadProps(*one, module));
  else if (const toml::array* a = n.as_array())
    for (const auto& e : *a) {
      if (auto s = e.value<std::string>()) out.push_back(ReadProps(*s, module));
      else Log::Warning("track data: module '" + module + "' has a props entry that is not a name; skipped");
    }
  else if (n)
    Log::Warning("track data: module '" + module + "' props is neither a name nor a list; using open");
  // The result has at least one entry. An absent `props` ends here without a warning, as does a
  // list whose entries were all skipped.
  if (out.empty()) out.push_back(PropKind::Open);
  return out;
}

// Returns an empty list when the key is absent or is not an array, without a warning of its own;
// the caller decides what an empty list means.
std::vector<std::string> ReadNames(const toml::node_view<const toml::node>& n, const std::string& what) {
  std::vector<std::string> out;
  if (const toml::array* a = n.as_array())
    for (const auto& e : *a) {
      if (auto s = e.value<std::string>())
        out.push_back(*s);
      else
        Log::Warning("track data: an entry of '" + what + "' is not a string; skipped");
    }
  return out;
}

// What stands beside a module (or a leapfrog sub-variant) called `name`.
ModuleLookData ReadModuleLook(const toml::table& t, const std::string& name, const std::string& key,
                              const std::string& path) {
  ModuleLookData look;
  // No lamps and no props unless asked for.
  LampSpacing(t["lamp_spacing"], look.lampSpacing, key + ".lamp_spacing", path);
  // The spacing is demanded when the table names props, since it means little without them.
  Ranged(t["prop_spacing"], look.propSpacing, key + ".prop_spacing", 0.0f, 1000.0f, path,
         t["props"] ? Presence::Required : Presence::Optional);
  look.props = ReadPropList(t["props"], name);
  // Written as a negated comparison so that NaN is caught along with 0 and negatives. These become
  // 50, while a small positive value such as 3 becomes 5.
  if (!(look.propSpacing > 0)) {
    Log::Warning("track data: " + key + " '" + name + "' prop_spacing must be positive; using 50");
    look.propSpacing = 50;
  } else if (look.propSpacing < 5) {
    Log::Warning("track data: " + path + ": '" + key + ".prop_spacing' below 5 m plants too many props; using 5");
    look.propSpacing = 5;
  }
  if (look.lampSpacing < 0) look.lampSpacing = 0;
  return look;
}

// [leapfrog] with its [[leapfrog.variant]] tables, each with [[leapfrog.variant.sub]]s.
void ReadLeapfrog(const toml::table& t, LeapfrogData& d, const std::string& path) {
  // The struct's default of 0 pieces means a ring of modules. Setting 3 first makes the mere
  // presence of [leapfrog] select a leapfrog road, even if `pieces` is absent.
  d.pieces = 3;
  Ranged(t["pieces"], d.pieces, "leapfrog.pieces", 2, 8, path);
  Ranged(t["piece_length"], d.pieceLength, "leapfrog.piece_length", 50.0f, 1000.0f, path);
  Ranged(t["step_every"], d.stepEvery, "leapfrog.step_every", 100.0f, 1000.0f, path);
  if (const toml::array* vs = t["variant"].as_array())
    for (const auto& vn : *vs) {
      const toml::table* vt = vn.as_table();
      // Entries that are not tables, and those after the 32nd variant kept, are passed over.
      // Sub-variants follow the same rule, counted per variant.
      if (!vt || d.variants.size() == kMaxModules) continue;
      LeapfrogVariantData v;
      Read((*vt)["name"], v.name, "leapfrog.variant.name", path);
      Read((*vt)["bridge"], v.bridge, "leapfrog.variant.bridge", path, Presence::Optional);
      Read((*vt)["shore"], v.shore, "leapfrog.variant.shore", path, Presence::Optional);
      if (const toml::array* ss = (*vt)["sub"].as_array())
        for (const auto& sn : *ss) {
          const toml::table* st = sn.as_table();
          if (!st || v.subs.size() == kMaxModules) continue;
          LeapfrogSubData sub;
          Read((*st)["name"], sub.name, "leapfrog.variant.sub.name", path);
          // A bridge's frames are no roadside prop; everything else is.
          toml::table land = *st;
          // "truss" is not a PropKind, so it is erased from a copy of the table before
          // ReadModuleLook sees it; otherwise it would be reported as an unknown prop. This needs
          // `bridge` to be read already. On a land variant, or inside a list, "truss" does reach
          // ReadProps and turns into open with a warning.
          if (v.bridge && land["props"].value_or(std::string()) == "truss") {
            sub.truss = true;
            land.erase("props");
          }
          sub.look = ReadModuleLook(land, sub.name, "leapfrog.variant.sub", path);
          v.subs.push_back(std::move(sub));
        }
      // BuildLeapfrogTrack shows entry 0 of each variant's subs and entry 0 of the variants, so
      // neither list may be empty. The check on d.variants below keeps the other half of this
      // rule.
      if (v.subs.empty()) {
        Log::Warning("track data: " + path + ": leapfrog variant '" + v.name + "' has no sub; giving it an open one");
        v.subs.emplace_back();
      }
      d.variants.push_back(std::move(v));
    }
  if (d.variants.empty()) {
    Log::Warning("track data: " + path + ": [leapfrog] has no variant; using one open stretch");
    // Filled by position: name, bridge, shore, subs. Reordering the fields of LeapfrogVariantData
    // changes what this line means.
    d.variants.push_back({"Land", false, false, {LeapfrogSubData{}}});
  }
}

}  // namespace

const char* PropKindName(PropKind kind) {
  switch (kind) {
    case PropKind::Open: return "open";
    case PropKind::Buildings: return "buildings";
    case PropKind::Towers: return "towers";
    case PropKind::Trees: return "trees";
    case PropKind::Hills: return "hills";
    case PropKind::Signs: return "signs";
    case PropKind::Fence: return "fence";
    case PropKind::Hedges: return "hedges";
    case PropKind::Fields: return "fields";
    case PropKind::Conifers: return "conifers";
    case PropKind::StreetTrees: return "street_trees";
  }
  // Reached for a value outside the enumerators. The switch has no default case, which lets a
  // compiler warn when a new kind is not handled.
  return "open";
}

TrackListData LoadTrackListData(const std::string& dataDir) {
  TrackListData d;
  auto parsed = Parse(dataDir + "/tracks/worlds.toml");
  // Without a parsed file both built-in lists stand. With one, each list is replaced on its own,
  // so a file that gives just `drift` keeps the built-in traffic tracks.
  if (!parsed) return d;
  const toml::table* t = &*parsed;
  auto traffic = ReadNames((*t)["traffic"], "traffic");
  auto drift = ReadNames((*t)["drift"], "drift");
  if (!traffic.empty()) d.traffic = std::move(traffic);
  else Log::Warning("track data: worlds.toml lists no traffic track; using the built-in list");
  if (!drift.empty()) d.drift = std::move(drift);
  else Log::Warning("track data: worlds.toml lists no drift track; using the built-in list");
  return d;
}

TrafficTrackData LoadTrafficTrackData(const std::string& dataDir, const std::string& file) {
  TrafficTrackData d;
  // Must come first: it assigns the whole of d.world, and the track's own road width, barrier
  // offset and modules are then written over it.
  d.world = LoadTrafficWorldData(dataDir, file);
  // A fallback taken from the file name, "track_city" for "city", which stays unless the file
  // gives its own `term`.
  d.look.term = "track_" + file;
  const std::string path = dataDir + "/tracks/" + file + ".toml";
  auto parsed = Parse(path);
  if (parsed) {
    const toml::table* t = &*parsed;
    ReadLook(*t, d.look, path);
    ReadSurface(*t, d.surface, path);
    if (const toml::table* r = (*t)["road"].as_table()) {
      Ranged((*r)["road_width"], d.world.roads.roadWidth, "road.road_width", 4.0f, 100.0f, path);
      Ranged((*r)["barrier_offset"], d.world.roads.barrierOffset, "road.barrier_offset", 2.0f, 100.0f, path);
    }
    if (const toml::array* mods = (*t)["module"].as_array()) {
      std::vector<RoadModuleData> roads;
      std::vector<ModuleLookData> looks;
      if (mods->size() > kMaxModules)
        Log::Warning("track data: " + path + ": " + std::to_string(mods->size()) + " modules; using the first " +
                     std::to_string(kMaxModules));
      for (const auto& n : *mods) {
        const toml::table* mt = n.as_table();
        // Skipping happens before either push, so roads[i] and looks[i] describe the same module.
        if (!mt || roads.size() == kMaxModules) continue;
        RoadModuleData m;
        Read((*mt)["name"], m.name, "module.name", path);
        Ranged((*mt)["barrier_height"], m.barrierHeight, "module.barrier_height", 0.0f, 10.0f, path);
        const ModuleLookData look = ReadModuleLook(*mt, m.name, "module", path);
        // Our lamps are poles with a glow; the plain road's lamp lights stay off.
        m.lampSpacing = 0;
        roads.push_back(m);
        looks.push_back(look);
      }
      // Both lists are replaced together or not at all. If no entry was usable, the shared modules
      // stay and d.modules is still empty; the resize before the return then gives each of them a
      // default look.
      if (!roads.empty()) {
        d.world.roads.modules = std::move(roads);
        d.modules = std::move(looks);
      }
    }
    if (const toml::table* lf = (*t)["leapfrog"].as_table()) ReadLeapfrog(*lf, d.leapfrog, path);
  }
  // Outside the `parsed` block, so it also checks a width and offset that came from the shared
  // data. A 20 m road with barriers 9 m from the centre fails, as half the width is 10; both
  // values are then replaced, leaving 1 m between tarmac and barrier.
  if (d.world.roads.roadWidth <= 0 || d.world.roads.barrierOffset < d.world.roads.roadWidth * 0.5f) {
    Log::Warning("track data: " + file + ": the barriers must stand outside the tarmac; using a 16 m road");
    d.world.roads.roadWidth = 16;
    d.world.roads.barrierOffset = 9;
  }
  // Modules from the shared road file carry no look of their own.
  d.modules.resize(d.world.roads.modules.size());
  return d;
}

DriftLotData LoadDriftLotData(const std::string& dataDir, const std::string& file) {
  DriftLotData d;
  d.look.term = "track_" + file;
  const std::string path = dataDir + "/tracks/" + file + ".toml";
  auto parsed = Parse(path);
  // Skips the repairs below, which the struct's defaults already satisfy.
  if (!parsed) return d;
  const toml::table* t = &*parsed;
  Read((*t)["name"], d.name, "name", path);
  ReadLook(*t, d.look, path);
  if (const toml::table* s = (*t)["surface"].as_table()) ReadAsphalt(*s, d.asphalt, path);
  if (const toml::table* l = (*t)["lot"].as_table()) {
    Ranged((*l)["size"], d.size, "lot.size", 40.0f, 2000.0f, path);
    Ranged((*l)["barrier_height"], d.barrierHeight, "lot.barrier_height", 0.1f, 10.0f, path);
    Ranged((*l)["circle_radius"], d.circleRadius, "lot.circle_radius", 1.0f, 400.0f, path);
    Ranged((*l)["cones_per_circle"], d.conesPerCircle, "lot.cones_per_circle", 0, 200, path);
    Ranged((*l)["slalom_cones"], d.slalomCones, "lot.slalom_cones", 0, 100, path);
    Ranged((*l)["slalom_spacing"], d.slalomSpacing, "lot.slalom_spacing", 1.0f, 100.0f, path);
    LampSpacing((*l)["lamp_spacing"], d.lampSpacing, "lot.lamp_spacing", path);
  } else {
    Log::Warning("track data: " + path + " has no [lot]; using the built-in lot");
  }
  // Must run before the circle check, which measures the radius against this size.
  if (d.size < 40) {
    Log::Warning("track data: " + file + ": lot.size below 40 m leaves no room to drift; using 40");
    d.size = 40;
  }
  // A radius may be up to a fifth of the lot's side; a larger one drops to a tenth, not to the
  // limit. On a 40 m lot the limit is 8, so the default radius of 16 becomes 4.
  if (!(d.circleRadius > 0) || d.circleRadius > d.size * 0.2f) d.circleRadius = d.size * 0.1f;
  if (!(d.slalomSpacing > 0)) d.slalomSpacing = 12;
  // Zero is a valid count and means no cones, so just negative values are raised.
  if (d.conesPerCircle < 0) d.conesPerCircle = 0;
  if (d.slalomCones < 0) d.slalomCones = 0;
  if (d.lampSpacing < 0) d.lampSpacing = 0;
  return d;
}

}  // namespace tv::scene
