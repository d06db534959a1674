// Hostile files in place of each data file: every reader refuses them at once with a
// message naming the file and what is wrong, and goes on with its built-in values. A
// FIFO must not block start-up, a link to an endless device must not fill memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ads/AdLinks.h"
#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "platform/text/Localization.h"
#include "platform/vehicle/CarSettingsToml.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/hud/EconomyData.h"
#include "scene/tracks/TrackData.h"
#include "scene/traffic/TrafficData.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

struct Reader {
  const char* file;  // under the data folder
  std::function<void(const std::string& dataDir)> read;
};

struct Hostile {
  const char* kind;
  std::function<void(const fs::path&)> make;
  const char* problem;  // in the message
};

TEST(DataFilesHostile, EveryReaderRefusesWhatIsNoRegularFileOfASaneSize) {
  const fs::path dir = fs::path(::testing::TempDir()) / "hostile-data";
  fs::remove_all(dir);
  for (const char* sub : {"cars", "tracks", "traffic", "text"}) fs::create_directories(dir / sub);

  const Reader readers[] = {
      {"cars/garage.toml", [](const std::string& d) { scene::LoadGarageData(d + "/cars"); }},
      {"cars/car.toml",
       [](const std::string& d) {
         vehicle::CarSettings s;
         EXPECT_FALSE(vehicle::LoadCarSettings(d + "/cars/car.toml", s));
       }},
      {"economy.toml", [](const std::string& d) { EXPECT_EQ(scene::LoadEconomyData(d).nitroPrice, scene::EconomyData{}.nitroPrice); }},
      {"links.toml", [](const std::string& d) { EXPECT_TRUE(LoadAdLinks(d).termsUrl.empty()); }},
      {"tracks/worlds.toml", [](const std::string& d) { scene::LoadTrackListData(d); }},
      {"tracks/hw.toml", [](const std::string& d) { scene::LoadTrafficTrackData(d, "hw"); }},
      {"tracks/lot.toml", [](const std::string& d) { scene::LoadDriftLotData(d, "lot"); }},
      {"traffic/cars.toml", [](const std::string& d) { scene::LoadTrafficWorldData(d, "hw"); }},
      {"text/en.toml", [](const std::string& d) { EXPECT_FALSE(Localization(d).Has("menu.start")); }},
  };
  const Hostile hostiles[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"an empty file", [](const fs::path& p) { std::ofstream(p) << "\n  \n"; }, "is empty"},
      {"a file over the cap",
       [](const fs::path& p) {
         std::ofstream out(p);
         const std::string line = "# " + std::string(1022, 'x') + "\n";
         for (size_t n = 0; n <= kMaxDataFileBytes; n += line.size()) out << line;
       },
       "more than the 4194304 a data file may have"},
      {"nothing", [](const fs::path&) {}, "is missing"},
  };
  for (const Reader& r : readers) {
    for (const Hostile& h : hostiles) {
      SCOPED_TRACE(std::string(r.file) + " as " + h.kind);
      const fs::path path = dir / r.file;
      fs::remove_all(path);
      h.make(path);
      const uint64_t mark = Log::Mark();
      r.read(dir.string());
      bool named = false;
      for (const LogEntry& e : Log::Since(mark))
        named = named || (e.message.find(path.string() + " is") != std::string::npos &&
                          e.message.find(h.problem) != std::string::npos);
      EXPECT_TRUE(named) << "one line names the file and the problem";
      fs::remove_all(path);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
