// What the program adds to an engine to make it the game: the systems, the game's
// scene (or the demo), the developer keys, and the scripted start of --mode runs.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/Options.h"

namespace tv {
class Engine;
}

namespace tv::app {

class RunReport;

// Installs physics, drawing data, sound (none when headless) and the interface, and
// sets the scene builder. The window's renderer backend is the caller's.
void InstallGame(Engine& engine, const Options& options, bool headless);

// Where the game's data lives: --data, else the data folder the program was built with.
std::string DataDir(const Options& options);

// Follows a run frame by frame: presses the mode and start buttons for --mode,
// restarts at --restart-at, and fills the report's game fields.
class RunDirector {
 public:
  explicit RunDirector(const Options& options);
  void AfterFrame(Engine& engine, uint64_t frame);
  void FillReport(RunReport& report, Engine& engine) const;

 private:
  using Clock = std::chrono::steady_clock;
  const Options& options_;
  bool pressed_ = false;
  uint64_t runFrames_ = 0;  // frames since the run started, for --open pause and gameover
  std::optional<Clock::time_point> restartAt_;
  std::optional<double> restartMs_;
  // --hold: the frame and game time when the button went down.
  std::optional<uint64_t> holdFrame_;
  double holdGameTime_ = 0, holdRealTime_ = 0;
  int holdWaited_ = 0;  // frames of the run without the button
  bool holdGaveUp_ = false;
};

}  // namespace tv::app
