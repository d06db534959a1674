// Every text comes from the data folder --data names: a copy of the data with a
// fifth world of its own shows that world's name from the copy's texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"

namespace tv::app {
namespace {

TEST(DataFolder, AFifthWorldGivenOnlyAsDataFindsItsTexts) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("trevolant-data-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(TREVOLANT_SOURCE_DATA, dir / "data", fs::copy_options::recursive);
  const fs::path tracks = dir / "data" / "tracks";
  std::string world = ReadAll(tracks / "lakeside.toml");
  const size_t term = world.find("\"track_lakeside\"");
  ASSERT_NE(term, std::string::npos);
  world.replace(term, 16, "\"track_dunes\"");
  std::ofstream(tracks / "dunes.toml") << world;
  std::string worlds = ReadAll(tracks / "worlds.toml");
  worlds.replace(worlds.find("\"lakeside\"]"), 11, "\"lakeside\", \"dunes\"]");
  std::ofstream(tracks / "worlds.toml") << worlds;
  std::ofstream(dir / "data" / "text" / "en.toml", std::ios::app) << "\"track_dunes\" = \"Dunes\"\n";

  const std::string prefs = (dir / "settings.db").string();
  ASSERT_EQ(RunProgram("--prefs " + prefs + " prefs set track int 4").exitCode, 0);
  const ProcessResult r = RunProgram("--headless --data " + (dir / "data").string() + " --prefs " + prefs +
                                     " --mode traffic --autopilot --frames 30 --report -");
  fs::remove_all(dir);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("no text for the term"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"errors\": 0"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tv::app
