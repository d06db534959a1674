// Counts and sizes read from the data folder stay within sane ranges, and data that
// would load quietly wrong says which file and what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/Log.h"
#include "platform/vehicle/CarSettingsToml.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/tracks/TrackData.h"
#include "scene/traffic/TrafficData.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Writes small TOML files into a scratch data folder, runs the loaders on them and checks what
// they log and, for the range cases, the value they hand back. Both tests loop over a table in the
// same way: write the file, take a log mark, load, search the log from the mark on, remove the
// file. The mark has to come before the load, or the warning would fall outside the search. The
// loaders get the folder rather than the text, so whatever lies in it during a load can take part.
class DataRanges : public ::testing::Test {
 protected:
  // The folder's name ends in the running test's name, so the two tests here don't share one.
  // Clearing it first drops what an aborted run left behind. The subfolders have to exist
  // beforehand, as an ofstream creates files but not directories.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("ranges-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tracks");
    fs::create_directories(dir_ / "traffic");
    fs::create_directories(dir_ / "cars");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the full path, which the tests then look for in the log. The temporary stream closes
  // at the end of its statement, so the text is written out before a loader opens the file.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

struct RangeCase {
  const char* file;     // under the data folder
  const char* text;
  const char* key;      // named in the warning
  // A double holds both the counts and the float sizes, so one table serves them all; the expected
  // limits are whole numbers and compare exactly.
  std::function<double(const std::string& dataDir)> read;
  double expected;
};

TEST_F(DataRanges, ValuesOutsideTheirRangeAreClampedWithAWarningNamingFileAndKey) {
  auto lot = [](const std::string& d) { return scene::LoadDriftLotData(d, "lot"); };
  auto world = [](const std::string& d) { return scene::LoadTrafficWorldData(d, "hw"); };
  auto track = [](const std::string& d) { return scene::LoadTrafficTrackData(d, "hw"); };
  // One bad value per row, brought to the limit it crosses: distances of 0 and -500 both give 50,
  // a size of 1e9 gives 2000. The nan speed lies on neither side of a range and has to come back
  // as 20. The road_width row sets barrier_offset to 60 as well, which stays outside half the
  // clamped width of 100.
  const RangeCase cases[] = {
      {"tracks/lot.toml", "[lot]\ncones_per_circle = 100000000\n", "lot.cones_per_circle",
       [&](auto& d) { return lot(d).conesPerCircle; }, 200},
      {"tracks/lot.toml", "[lot]\nslalom_cones = -4\n", "lot.slalom_cones", [&](auto& d) { return lot(d).slalomCones; }, 0},
      {"tracks/lot.toml", "[lot]\nsize = 1e9\n", "lot.size", [&](auto& d) { return lot(d).size; }, 2000},
      {"tracks/lot.toml", "[lot]\nlamp_spacing = 0.001\n", "lot.lamp_spacing", [&](auto& d) { return lot(d).lampSpacing; }, 5},
      {"tracks/hw.toml", "distance = 0\n", "distance", [&](auto& d) { return world(d).track.distance; }, 50},
      {"tracks/hw.toml", "distance = -500\n", "distance", [&](auto& d) { return world(d).track.distance; }, 50},
      {"tracks/hw.toml", "number_of_roads = 100000\n", "number_of_roads",
       [&](auto& d) { return world(d).track.numberOfRoads; }, 15},
      {"tracks/hw.toml", "[[lane]]\nx = 2\nspeed = nan\n", "lane.speed",
       [&](auto& d) { return world(d).track.lanes.at(0).speed; }, 20},
      {"tracks/hw.toml", "[[lane]]\nx = 1e6\n", "lane.x", [&](auto& d) { return world(d).track.lanes.at(0).x; }, 50},
      {"tracks/hw.toml", "[road]\nroad_width = 1e7\nbarrier_offset = 60\n", "road.road_width",
       [&](auto& d) { return track(d).world.roads.roadWidth; }, 100},
      {"traffic/roads.toml", "module_length = 0.001\n[[module]]\nname = \"R\"\n", "module_length",
       [&](auto& d) { return world(d).roads.moduleLength; }, 10},
      {"traffic/cars.toml", "[[paint]]\ncolor = [1, 1, 1]\n[[car]]\nname = \"C\"\nmass = 1e12\n", "car.mass",
       [&](auto& d) { return world(d).cars.cars.at(0).mass; }, 100000},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Write(c.file, c.text);
    const uint64_t mark = Log::Mark();
    EXPECT_EQ(c.read(dir_.string()), c.expected);
    // Path and key are searched as one joined text, so a single message has to name both.
    EXPECT_TRUE(Log::ContainsSince(mark, path + ": '" + c.key + "'")) << "the warning names " << path << " and " << c.key;
    // A file left behind would join later loads: the world loader reads traffic/roads.toml and
    // traffic/cars.toml in the same call.
    fs::remove(path);
  }
}

TEST_F(DataRanges, DataThatWouldLoadQuietlyWrongSaysWhichFileAndWhat) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
    std::function<void(const std::string&)> load;
  };
  auto world = [](const std::string& d) { scene::LoadTrafficWorldData(d, "hw"); };
  // The returned bool is dropped, so these rows judge by the log alone.
  auto car = [](const std::string& d) {
    vehicle::CarSettings s;
    vehicle::LoadCarSettings(d + "/cars/car.toml", s);
  };
  const Case cases[] = {
      {"traffic/cars.toml", "[[paint]]\ncolor = [1, 1, 1]\n", "lists no cars", world},
      {"traffic/cars.toml", "[[car]]\nname = \"C\"\n", "lists no paints", world},
      {"traffic/roads.toml", "module_length = 100\n", "lists no modules", world},
      {"cars/car.toml", "", "is empty", car},
      {"cars/car.toml", "[gearbox]\nfinal_drive = 3\n", "body.mass is missing", car},
      {"cars/car.toml", "[body]\nmass = 1200\n", "gearbox.final_drive is missing", car},
      {"cars/garage.toml", "[stage]\nturn_speed = 10\n", "lists no cars",
       [](const std::string& d) { scene::LoadGarageData(d + "/cars"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string path = Write(c.file, c.text);
    const uint64_t mark = Log::Mark();
    c.load(dir_.string());
    EXPECT_TRUE(Log::ContainsSince(mark, path)) << "names the file";
    EXPECT_TRUE(Log::ContainsSince(mark, c.message));
    fs::remove(path);
  }

  // A folder where the car file should be.
  fs::create_directories(dir_ / "cars" / "car.toml");
  vehicle::CarSettings s;
  const uint64_t mark = Log::Mark();
  // The loop removed its car.toml, which frees the name for the folder. On Linux a stream can open
  // a folder and then read nothing, much like an empty file, yet the message here has to differ
  // from "is empty".
  EXPECT_FALSE(vehicle::LoadCarSettings((dir_ / "cars" / "car.toml").string(), s));
  EXPECT_TRUE(Log::ContainsSince(mark, "is a folder"));
}

}  // namespace
}  // namespace tv
