// Hostile files in place of each data file: every reader refuses them at once with a
// message naming the file and what is wrong, and goes on with its built-in values. A
// FIFO must not block start-up, a link to an endless device must not fill memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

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

// Runs the data readers on files that are damaged, missing or of the wrong kind and counts the log
// lines they write, then checks that the shipped data is read without any. A table pairs a file
// with the call that reads it, and a second table says how to spoil the file and which words the
// message must hold. The tests set a log mark, read the same file twice and look at the entries
// since the mark. Exactly one match is wanted, which proves both that the problem is reported and
// that repeated reads do not repeat it.
struct Reader {
  const char* file;  // under the data folder
  std::function<void(const std::string& dataDir)> read;
};

// make is given a path where nothing exists yet but whose parent folder does; problem is a part of
// the expected message, not the whole of it.
struct Hostile {
  const char* kind;
  std::function<void(const fs::path&)> make;
  const char* problem;  // in the message
};

TEST(DataFilesHostile, EveryReaderRefusesWhatIsNoRegularFileOfASaneSize) {
  const fs::path base = fs::path(::testing::TempDir()) / "hostile-data";
  // Clears what a broken-off earlier run may have left, since making a FIFO, link or folder fails
  // where one already stands.
  fs::remove_all(base);

  // The readers differ in how they show a refusal: some return false, others a default or empty
  // value, and where nothing is checked here the log line is the only evidence.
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
      {"text/en.toml", [](const std::string& d) { EXPECT_FALSE(Localization(d).Has("no_money")); }},
  };
  // Nothing ever writes to the FIFO, so a reader that simply opened it would hang the test instead
  // of failing it. The "empty" file does hold a few bytes, but only spaces and line ends.
  const Hostile hostiles[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"an empty file", [](const fs::path& p) { std::ofstream(p) << "\n  \n"; }, "is empty"},
      {"a file over the cap",
       [](const fs::path& p) {
         std::ofstream out(p);
         // A valid TOML comment line, so that the size is the only thing wrong with the file.
         const std::string line = "# " + std::string(1022, 'x') + "\n";
         // A line has 2 + 1022 + 1 = 1025 bytes. The loop still writes at n = 4092 × 1025 =
         // 4194300, so the file ends at 4195325 bytes, just over the cap of 4194304.
         for (size_t n = 0; n <= kMaxDataFileBytes; n += line.size()) out << line;
       },
       "more than the 4194304 a data file may have"},
      {"nothing", [](const fs::path&) {}, "is missing"},
  };
  for (const Reader& r : readers) {
    for (const Hostile& h : hostiles) {
      SCOPED_TRACE(std::string(r.file) + " as " + h.kind);
      // A folder of its own per file and kind: a problem is said once per file and wording.
      const fs::path dir = base / (std::string(r.file) + " as " + h.kind);
      // The names in dir contain slashes, as in "cars/garage.toml" or "/dev/zero", so it is
      // several folders deep; create_directories makes the whole chain.
      for (const char* sub : {"cars", "tracks", "traffic", "text"}) fs::create_directories(dir / sub);
      const fs::path path = dir / r.file;
      fs::remove_all(path);
      h.make(path);
      const uint64_t mark = Log::Mark();
      r.read(dir.string());
      r.read(dir.string());  // every scene build reads its files again
      // A reader may open other files that are absent from this folder and report those as well,
      // so only lines with this path and this problem are counted.
      size_t named = 0;
      for (const LogEntry& e : Log::Since(mark))
        named += e.message.find(path.string() + " is") != std::string::npos && e.message.find(h.problem) != std::string::npos;
      EXPECT_EQ(named, 1u) << "one line names the file and the problem, once however often it is read";
      fs::remove_all(path);
    }
  }
  fs::remove_all(base);
}

// The shipped data says nothing: every key it leaves out is one its reader does
// without on purpose, and every file in the folder is read by the game.
TEST(DataFiles, TheShippedDataLoadsWithoutAWordAndNothingInItIsLeftUnread) {
  const std::string data = TREVOLANT_DATA_DIR;
  const uint64_t mark = Log::Mark();
  scene::LoadGarageData(data + "/cars");
  scene::LoadEconomyData(data);
  LoadAdLinks(data);
  // The track names found here decide which track files are loaded now and which are expected in
  // the folder below.
  const scene::TrackListData tracks = scene::LoadTrackListData(data);
  for (const std::string& t : tracks.traffic) scene::LoadTrafficTrackData(data, t);
  for (const std::string& t : tracks.drift) scene::LoadDriftLotData(data, t);
  Localization text(data);
  EXPECT_TRUE(text.Has("no_money"));
  for (const std::string& language : Localization::Languages()) EXPECT_FALSE(text.TableFor(language).empty()) << language;
  // An entry of any level fails the test, and its text is shown as the reason.
  for (const LogEntry& e : Log::Since(mark)) ADD_FAILURE() << e.message;

  // Paths relative to the data folder. The fixed names are listed by hand, so a new data file with
  // a fixed name has to be added here; those of languages, cars and tracks follow from the data.
  std::set<fs::path> read = {"economy.toml", "links.toml", "cars/garage.toml", "tracks/worlds.toml",
                             "traffic/cars.toml", "traffic/roads.toml"};
  for (const std::string& language : Localization::Languages()) read.insert("text/" + language + ".toml");
  // The loop runs over a member of the returned temporary, which keeps the whole object alive
  // until the loop ends.
  for (const scene::PlayerCarSpec& c : scene::LoadGarageData(data + "/cars").cars) read.insert("cars/" + c.settingsFile);
  for (const std::string& t : tracks.traffic) read.insert("tracks/" + t + ".toml");
  for (const std::string& t : tracks.drift) read.insert("tracks/" + t + ".toml");
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    if (!e.is_regular_file() || e.path().extension() != ".toml") continue;  // the icons are the desktop's
    EXPECT_TRUE(read.contains(fs::relative(e.path(), data))) << e.path() << " is read by nothing";
  }
}

TEST(DataFiles, AKeyThatIsMissingOrOfTheWrongTypeIsReportedOnceWithFileAndKey) {
  const fs::path dir = fs::path(::testing::TempDir()) / "missing-keys";
  fs::remove_all(dir);
  for (const char* sub : {"cars", "tracks", "traffic"}) fs::create_directories(dir / sub);
  struct Case {
    const char* file;
    const char* text;
    const char* message;  // after the file's path
    std::function<void(const std::string&)> read;
  };
  // This reader opens both the traffic cars and the track's own file, so it serves the cases for
  // either.
  auto world = [](const std::string& d) { scene::LoadTrafficWorldData(d, "hw"); };
  auto car = [](const std::string& d) {
    vehicle::CarSettings s;
    vehicle::LoadCarSettings(d + "/cars/car.toml", s);
  };
  // Cases on the same file need different messages, because they share one path and a problem is
  // said once per file and wording. In TOML nan is a valid float, so a name set to it parses and
  // then fails on its type; the speed of -5 has the right type but is out of range.
  const Case cases[] = {
      {"economy.toml", "[features]\nslowmotion = 1\nnitro = 2\n", "features.freeride is missing",
       [](const std::string& d) { scene::LoadEconomyData(d); }},
      {"links.toml", "terms = \"https://a.example/t\"\n", "'privacy' is missing", [](const std::string& d) { LoadAdLinks(d); }},
      {"cars/garage.toml", "[stage]\nturn_speed = 10\nfloor_size = 20\n[[car]]\nname = \"A\"\nid = 0\nsort = 0\n",
       "car 'A'.price is missing", [](const std::string& d) { scene::LoadGarageData(d + "/cars"); }},
      {"cars/garage.toml", "[[car]]\nname = nan\n", "car.name has the wrong type",
       [](const std::string& d) { scene::LoadGarageData(d + "/cars"); }},
      {"cars/car.toml", "[body]\nmass = 1200\n[front]\nz = 1.3\n", "front.spring is missing", car},
      {"cars/car.toml", "[front]\nspring = \"stiff\"\n", "front.spring is not a number", car},
      {"cars/car.toml", "[rear]\nsteered = 1\n", "rear.steered is not true or false", car},
      {"traffic/cars.toml", "[[paint]]\ncolor = [1, 1, 1]\n[[car]]\nname = \"C\"\nsize = [2, 2, 4]\n",
       "'car.mass' is missing", world},
      {"traffic/cars.toml", "[[paint]]\ncolor = [1, 1, 1]\n[[car]]\nname = nan\n", "'car.name' has the wrong type", world},
      {"tracks/hw.toml", "name = \"W\"\nnumber_of_roads = 3\n[[lane]]\nx = 2\n", "'distance' is missing", world},
      {"tracks/hw.toml", "name = \"W\"\ndistance = 100\n[[lane]]\nx = 2\nspeed = -5\n", "'lane.speed' = -5 is outside",
       world},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.message);
    const fs::path path = dir / c.file;
    // The temporary stream is closed at the end of this statement, so the text is fully written
    // before the first read.
    std::ofstream(path) << c.text;
    const uint64_t mark = Log::Mark();
    c.read(dir.string());
    c.read(dir.string());
    size_t said = 0;
    for (const LogEntry& e : Log::Since(mark))
      if (e.message.find(path.string()) != std::string::npos && e.message.find(c.message) != std::string::npos) ++said;
    EXPECT_EQ(said, 1u) << "names the file and the key, once";
    // Removed so that the next case finds only its own file in the shared folder.
    fs::remove(path);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
