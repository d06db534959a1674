// Parameters of the game's track worlds, read from data/tracks/*.toml: the traffic
// tracks (road, lanes and traffic through the traffic world's own data, plus their
// look) and the drift lot. Missing files or fields keep the defaults (with a warning).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "scene/roads/RoadSurface.h"
#include "scene/traffic/TrafficData.h"

namespace tv::scene {

// What stands beside a road module.
enum class PropKind { Open, Buildings, Towers, Trees, Hills, Signs, Fence, Hedges, Fields, Conifers, StreetTrees };
// Its name in the track files ("street_trees").
const char* PropKindName(PropKind kind);

// A world's colours: beside the road, in the menu's preview and in the fog.
struct TrackLookData {
  std::string term = "track";         // localisation term of the shown name
  Color ground{0.35f, 0.5f, 0.25f};   // ground beside the road
  Color sky{0.55f, 0.72f, 0.95f};     // upper band of the menu preview
  Color fogDay{0.83f, 0.95f, 1};      // the clock's day fog while this world is on
  Color fogNight{0.172f, 0.25f, 0.38f};
  bool rain = false;                  // bad-weather runs show rain
};

// The look of one road module variant (its road part is the traffic world's module).
struct ModuleLookData {
  float lampSpacing = 0;  // m between street lamps on both sides; 0 for none
  std::vector<PropKind> props{PropKind::Open};  // drawn together, in order
  float propSpacing = 50;  // m between the big props (blocks, trees, hills, fields) along the module, > 0
};

// A road of a few pieces that leapfrog ahead of the car instead of a ring of modules.
// Each piece shows one of the variants, and the variant one of its sub-variants.
struct LeapfrogSubData {
  std::string name = "Open";
  ModuleLookData look;  // beside a road on land: props, their spacing and lamps
  bool truss = false;   // over a bridge deck: steel frames (props = "truss")
};
struct LeapfrogVariantData {
  std::string name = "Land";
  bool bridge = false;  // the road crosses water on piers; no ground beside it
  bool shore = false;   // a lake beyond the props on the right-hand side
  std::vector<LeapfrogSubData> subs;  // at least one
};
struct LeapfrogData {
  int pieces = 0;            // 0: the road is a ring of modules; else 2..8 pieces
  float pieceLength = 200;   // m along z
  // m the car drives from the world's start point before the road steps back under it;
  // below the recentring's 1010 m, so coordinates stay small either way.
  float stepEvery = 600;
  std::vector<LeapfrogVariantData> variants;  // at least one
};

struct TrafficTrackData {
  TrafficWorldData world;             // road modules (in order of `modules`), lanes, cars
  std::vector<ModuleLookData> modules;  // one per world.roads.modules entry
  TrackLookData look;
  RoadLookData surface;               // asphalt, lines, shoulders
  LeapfrogData leapfrog;              // pieces > 0: a leapfrog road; its road is the first module
};

struct DriftLotData {
  std::string name = "DriftLot";  // object name of the world
  float size = 160;               // m, side of the square lot, >= 40
  float barrierHeight = 1.2f;     // m
  float circleRadius = 16;        // m, the two cone circles, > 0
  int conesPerCircle = 16;        // >= 0
  int slalomCones = 8;            // >= 0
  float slalomSpacing = 12;       // m, > 0
  float lampSpacing = 40;         // m between floodlights along the walls; 0 for none
  TrackLookData look;
  AsphaltLook asphalt;            // the lot's tarmac (one tile is 16 m square)
};

// The two menu lists as file names under <data>/tracks/ (without ".toml").
struct TrackListData {
  std::vector<std::string> traffic{"highway", "city", "countryside", "lakeside"};
  std::vector<std::string> drift{"drift_lot"};
};

TrackListData LoadTrackListData(const std::string& dataDir);
// `<dataDir>/tracks/<file>.toml` over the traffic world's data (cars, default road).
TrafficTrackData LoadTrafficTrackData(const std::string& dataDir, const std::string& file);
DriftLotData LoadDriftLotData(const std::string& dataDir, const std::string& file);

}  // namespace tv::scene
