#include "app/Program.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/Options.h"
#include "app/GameSetup.h"
#include "app/RunReport.h"
#include "app/SaveCommand.h"
#include "app/WindowedRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/SettingsStore.h"
#include "scene/cars/PlayerCarData.h"

#ifndef TREVOLANT_VERSION
#define TREVOLANT_VERSION "0.1.0"
#endif

namespace tv::app {

namespace {

// Set by SIGINT/SIGTERM so an endless run stops cleanly and still writes its report.
volatile std::sig_atomic_t gStopRequested = 0;
extern "C" void OnStopSignal(int) { gStopRequested = 1; }

std::unique_ptr<SettingsStore> OpenStore(const Options& o) {
  const std::string path = o.prefsPath.value_or(SettingsStore::DefaultPath());
  if (path == ":memory:") return SettingsStore::InMemory();
  return SettingsStore::OpenFile(path);
}

int RunLoop(const Options& o) {
  using Clock = std::chrono::steady_clock;
  const auto programStart = Clock::now();
  const uint64_t errorsAtStart = Log::ErrorCount();

  Engine engine(OpenStore(o), o.seed);
  InstallGame(engine, o, /*headless=*/true);
  engine.LoadSceneNow();
  RunDirector director(o);

  const bool paced = !o.frames.has_value();  // an endless run keeps to real time

  RunReport report;
  uint64_t frames = 0;
  auto nextFrame = Clock::now();
  const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.fixedDt));
  while (!gStopRequested && !engine.quitRequested() && (!o.frames || frames < *o.frames)) {
    const auto t0 = Clock::now();
    engine.Step(o.fixedDt);
    report.AddFrameTime(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    ++frames;
    // The menu takes input from the end of the first frame on.
    if (frames == 1) report.Set("startup_ms", std::chrono::duration<double, std::milli>(Clock::now() - programStart).count());
    director.AfterFrame(engine, frames);
    if (paced) {
      nextFrame += frameLength;
      std::this_thread::sleep_until(nextFrame);
    }
  }

  report.Set("frames", static_cast<double>(frames));
  report.Set("game_seconds", engine.time().time);
  report.Set("errors", static_cast<double>(Log::ErrorCount() - errorsAtStart));
  report.Set("peak_rss_mb", PeakRssMb());
  director.FillReport(report, engine);
  if (o.reportPath && !report.Write(*o.reportPath)) return 1;
  return 0;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "trevolant: " << parsed.error << "\n(try trevolant --help)\n";
    return 2;
  }
  const Options& o = parsed.options;
  if (o.showHelp) {
    std::cout << UsageText();
    return 0;
  }
  if (o.showVersion) {
    std::cout << "trevolant " << TREVOLANT_VERSION << "\n";
    return 0;
  }
  if (o.command == "prefs") {
    auto store = OpenStore(o);
    return RunPrefsCommand(*store, o.commandArgs, std::cout, std::cerr);
  }
  if (o.command == "save") {
    auto store = OpenStore(o);
    const int cars = static_cast<int>(scene::LoadGarageData(DataDir(o) + "/cars").cars.size());
    return RunSaveCommand(*store, o.commandArgs, cars, std::cout, std::cerr);
  }
  if (o.headless && o.screenshotPath) {
    std::cerr << "trevolant: --screenshot needs a window; it cannot be used with --headless\n";
    return 2;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (!o.headless) return RunWindowed(o, OpenStore(o), gStopRequested);
  return RunLoop(o);
}

}  // namespace tv::app
