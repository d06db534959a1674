// Fuzz target for the data-file readers (built and run by scripts/fuzz data-files,
// never part of the normal build). The input is written in place of every data file
// the scene reads (economy, the garage and a car, the traffic cars and roads, the
// track list, a traffic track and a drift lot) and each reader is run on it: a crash,
// a sanitizer report, a hang or a value outside its reader's range stops the run with
// the input.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/vehicle/CarSettingsToml.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/hud/EconomyData.h"
#include "scene/tracks/TrackData.h"
#include "scene/traffic/TrafficData.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "trevolant-fuzz-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    for (const char* sub : {"cars", "tracks", "traffic"}) fs::create_directories(fs::path(pattern) / sub);
    return fs::path(pattern);
  }();
  return dir;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tv::Log::SetEchoEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fs::path& dir = DataDir();
  for (const char* file : {"economy.toml", "cars/garage.toml", "cars/car.toml", "traffic/cars.toml",
                           "traffic/roads.toml", "tracks/t.toml", "tracks/worlds.toml"})
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
  const std::string d = dir.string();

  const tv::scene::EconomyData economy = tv::scene::LoadEconomyData(d);
  Check(economy.nitroPrice >= 0 && economy.slowmotionPrice >= 0 && economy.freeridePrice >= 0);

  const tv::scene::GarageData garage = tv::scene::ParseGarageData(std::string(text), d + "/cars", "garage.toml");
  Check(!garage.cars.empty() && garage.cars.size() <= 100);
  tv::vehicle::CarSettings car;
  tv::vehicle::ParseCarSettings(text, car, "car.toml");

  const tv::scene::TrafficWorldData world = tv::scene::LoadTrafficWorldData(d, "t");
  Check(!world.cars.cars.empty() && world.cars.cars.size() <= 64 && !world.roads.modules.empty());
  Check(world.track.numberOfRoads >= 1 && world.track.numberOfRoads <= 15 && std::isfinite(world.track.distance));
  for (const auto& lane : world.track.lanes) Check(std::isfinite(lane.x) && std::isfinite(lane.speed) && lane.speed >= 0);
  const tv::scene::TrafficTrackData track = tv::scene::LoadTrafficTrackData(d, "t");
  Check(track.world.roads.roadWidth > 0 && track.world.roads.barrierOffset >= track.world.roads.roadWidth * 0.5f);
  Check(track.modules.size() == track.world.roads.modules.size() && track.modules.size() <= 64);
  const tv::scene::DriftLotData lot = tv::scene::LoadDriftLotData(d, "t");
  Check(lot.size >= 40 && lot.conesPerCircle >= 0 && lot.conesPerCircle <= 200 && lot.slalomCones <= 100);
  tv::scene::LoadTrackListData(d);
  return 0;
}
