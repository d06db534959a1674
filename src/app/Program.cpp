#include "app/Program.h"

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/CloudSetup.h"
#include "app/DriveWatch.h"
#include "app/OptionTable.h"
#include "app/PlayerFiles.h"
#include "app/Options.h"
#include "app/GameSetup.h"
#include "app/OwnFiles.h"
#include "app/RunReport.h"
#include "app/SaveCommand.h"
#include "app/WindowedRun.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/CrashTrace.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/LogFile.h"
#include "platform/core/StopRequest.h"
#include "platform/base/UserFolders.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/SettingsStore.h"
#include "scene/cars/PlayerCarData.h"

namespace tv::app {

namespace {

// SIGINT/SIGTERM ask an endless run to stop cleanly and still write its report.
// A second signal ends the process at once: the first one may be stuck in a frame.
extern "C" void OnStopSignal(int signal) {
  if (StopRequest::Raised()) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  StopRequest::Raise();
}

// The run's log file and its crash trace; a word on where the last run's trace is
// when that run ended on a fatal error.
void StartLogFile(const std::string& dataDir) {
  const LogFile::Started log = LogFile::Start(UserFolders::State());
  if (log.path.empty()) {
    Log::Warning("log: no log file: " + log.error);
    return;
  }
  CrashTrace::Install(log.fd, BuildInfo::Line(), log.path);
  Log::Info(BuildInfo::Line() + " started; data folder: " + dataDir);
  if (!log.previousTrace.empty())
    Log::Warning("the last run ended on a fatal error; its trace is in " + log.previousTrace);
}

// Null (with the reason in `error`) when the settings path cannot hold a settings
// file: not a regular file (a folder, a device), or a file in a folder that does not
// exist (a typo should not quietly grow a tree of folders). The default folder is the
// game's own and is made when missing.
std::unique_ptr<SettingsStore> OpenStore(const Options& o, std::string& error) {
  if (o.prefsPath == ":memory:") return SettingsStore::InMemory();
  const std::string path = o.prefsPath.value_or(SettingsStore::DefaultPath());
  if (!o.prefsPath) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) Log::Error("settings: cannot create the folder '" + parent.string() + "': " + ec.message(), "settings");
  }
  if (const std::string problem = SettingsStore::PathProblem(path); !problem.empty()) {
    error = (o.prefsPath ? "--prefs: " : "settings: ") + problem;
    return nullptr;
  }
  return SettingsStore::OpenFile(path);
}

// A cloud folder whose parent is missing is most likely on a drive that is not
// mounted: only the folder itself is ever made.
std::string CloudFolderProblem(const Options& o) {
  if (!o.cloudDir) return {};
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(*o.cloudDir, ec);
  if (std::filesystem::is_directory(folder, ec) || std::filesystem::is_directory(folder.parent_path(), ec)) return {};
  return "--cloud: the folder '" + folder.parent_path().string() +
         "' does not exist (only the last folder of the path is made)";
}

// `errorsAtStart`: the count before the store was opened, so its errors are reported.
int RunLoop(const Options& o, std::unique_ptr<SettingsStore> store, uint64_t errorsAtStart) {
  using Clock = std::chrono::steady_clock;
  const auto programStart = Clock::now();

  Engine engine(std::move(store), o.seed);
  InstallGame(engine, o, /*headless=*/true);
  engine.LoadSceneNow();
  RunDirector director(o);

  const bool paced = !o.frames.has_value();  // an endless run keeps to real time

  RunReport report;
  DriveWatch watch;
  uint64_t frames = 0;
  auto nextFrame = Clock::now();
  const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.frameSeconds));
  while (!StopRequest::Raised() && !engine.quitRequested() && (!o.frames || frames < *o.frames)) {
    const auto t0 = Clock::now();
    engine.Step(o.frameSeconds);
    report.AddFrameTime(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    ++frames;
    // The menu takes input from the end of the first frame on.
    if (frames == 1) report.Set("startup_ms", std::chrono::duration<double, std::milli>(Clock::now() - programStart).count());
    director.AfterFrame(engine, frames);
    watch.AfterFrame(engine, o.frameSeconds);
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
  watch.FillReport(report);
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
  // Everything the game writes (settings, logs, backups, pictures) is the player's alone.
  umask(077);
  if (o.showHelp) {
    std::cout << UsageText();
    return 0;
  }
  if (o.showVersion) {
    std::cout << BuildInfo::Line() << "\n";
    return 0;
  }
  std::string error;
  if (o.command == "prefs" || o.command == "save") {
    auto store = OpenStore(o, error);
    if (!store) {
      std::cerr << "trevolant: " << error << "\n";
      return 2;
    }
    if (o.command == "prefs") return RunPrefsCommand(*store, o.commandArgs, std::cout, std::cerr);
    SaveCommandPlace place;
    place.carCount = static_cast<int>(scene::LoadGarageData(DataDir(o) + "/cars").cars.size());
    place.backupStore = SaveBackupStore(o);
    place.refuseTarget = [&](const std::string& file) { return OwnFileProblem(o, *store, file); };
    return RunSaveCommand(*store, o.commandArgs, place, std::cout, std::cerr);
  }
  if (o.dataDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*o.dataDir, ec) || std::filesystem::is_empty(*o.dataDir, ec)) {
      std::cerr << "trevolant: --data: '" << *o.dataDir << "' is not a folder holding the game's data\n";
      return 2;
    }
  }
  if (const std::string problem = CloudFolderProblem(o); !problem.empty()) {
    std::cerr << "trevolant: " << problem << "\n";
    return 2;
  }
  const uint64_t errorsAtStart = Log::ErrorCount();
  StartLogFile(DataDir(o));
  if (!o.prefsPath) MoveOldPlayerFiles(std::filesystem::path(SettingsStore::DefaultPath()).parent_path().string(),
                                       UserFolders::State());
  auto store = OpenStore(o, error);
  if (!store) {
    std::cerr << "trevolant: " << error << "\n";
    return 2;
  }
  for (const auto& [option, file] : {std::pair{"--report", o.reportPath}, std::pair{"--screenshot", o.screenshotPath}}) {
    if (!file || *file == "-") continue;
    if (const std::string problem = OwnFileProblem(o, *store, *file); !problem.empty()) {
      std::cerr << "trevolant: " << option << ": " << problem << "; it is not replaced (choose another file)\n";
      return 2;
    }
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (!o.headless) return RunWindowed(o, std::move(store), StopRequest::Flag());
  return RunLoop(o, std::move(store), errorsAtStart);
}

}  // namespace tv::app
