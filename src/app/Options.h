// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv::app {

// Range of --fixed-dt, in seconds.
inline constexpr float kMinFixedDt = 0.0001f;
inline constexpr float kMaxFixedDt = 1.0f;

struct Options {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  float frameSeconds = 1.0f / 60.0f;  // s per frame of the headless virtual clock
  bool frameSecondsGiven = false;
  uint64_t seed = 1;
  std::optional<std::string> prefsPath;  // default: the user's data directory
  std::optional<std::string> reportPath; // "-" for standard output
  std::optional<std::string> dataDir;
  bool dev = false;  // developer keys
  bool passTimes = false;  // the report's pass_ms_*: the driver waited for after each drawing pass
  std::optional<std::string> screenshotPath;  // PNG of the last frame, written at exit
  int windowWidth = 1280;   // px, 64..16384
  int windowHeight = 720;   // px, 64..16384
  bool windowGiven = false;  // --window: it wins over the stored window size for this launch
  bool fullscreen = false;
  std::optional<std::string> mode;  // "traffic" or "drift": start a run of that mode at once
  bool autopilot = false;  // a simple driver drives the player's car
  std::optional<int> camera;  // the run's view: 0 driver's, 1 chase, 2 cinematic (the stored choice stays)
  std::optional<uint64_t> restartAt;  // press the restart button at this frame
  // Player car: "nitro" or "slowmotion" holds that button from the run's start on.
  std::optional<std::string> hold;
  // Settings screens and consent: "settings" (or "controls") opens the settings (the
  // controls) screen after the first frame; "consent" accepts the terms dialog once it is up, so the consent dialog shows.
  std::optional<std::string> open;
  bool demo = false;                 // the renderer's demo scene instead of the game
  bool showVersion = false;
  bool showHelp = false;
  std::optional<std::string> cloudDir;  // the saved-games folder (see CloudSetup.h)
  // A subcommand ("prefs", "save") and its words.
  std::string command;
  std::vector<std::string> commandArgs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();  // OptionTable.cpp

}  // namespace tv::app
