/*
 * Puts the game onto an engine and then works it as the command line asks. InstallGame installs
 * the services and leaves the engine a scene builder, which owns copies of what it needs because
 * it outlives the call. RunDirector::AfterFrame finds the current scene's links and presses the
 * buttons a player would, some at a fixed frame and others once the run has started. It also keeps
 * the times of a restart and of a held button, from which the restart and hold figures in
 * FillReport come.
 */
#include "app/GameSetup.h"

#include <filesystem>

#include "app/CloudSetup.h"
#include "app/PlayerFiles.h"
#include "app/RunReport.h"
#include "cameras/CameraNguiButton.h"
#include "car/boost/BoostButtons.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/settings/DisplaySettings.h"
#include "flow/settings/LanguagePicker.h"
#include "flow/settings/ControlsMenu.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/resources/Resources.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/Drivetrain.h"
#include "roads/CreateRoads.h"
#include "roads/racetrack/CreateTrackTask.h"
#include "roads/racetrack/TrackIfStart.h"
#include "roads/racetrack/TrackLabels.h"
#include "roads/racetrack/TrackRules.h"
#include "run/DevMode.h"
#include "run/GameMode.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"
#include "scene/demo/DemoScene.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "scoring/selectedgamecar.h"
#include "tools/Autopilot.h"
#include "traffic/CreateTraffic.h"

namespace tv::app {

std::string DataDir(const Options& o) {
  if (o.dataDir) return *o.dataDir;
  // The search runs once in the process and its result is kept, so the warning appears at most
  // once. A folder given with --data skips both the search and the check.
  static const std::string found = [] {
    std::string dir = DataFolder::Find();
    if (!DataFolder::Holds(dir)) {
      std::string tried;
      for (const std::string& c : DataFolder::Candidates()) tried += (tried.empty() ? "" : ", ") + c;
      Log::Warning("no game data folder found (tried " + tried + "); pass --data DIR (built-in values are used)");
    }
    return dir;
  }();
  return found;
}

void InstallGame(Engine& engine, const Options& o, bool headless) {
  // Every text comes from the one data folder, the one --data names.
  Localization::Install(engine, DataDir(o)).SetLanguage(StartLanguage(engine.prefs()));
  InstallPhysics(engine);
  InstallRenderer(engine);
  // A headless run gets the null backend, so it needs no sound device.
  InstallAudio(engine, headless ? AudioBackendKind::Null : AudioBackendKind::Device);
  UiSystem::Install(engine);
  // The window, when there is one, is the engine's display service by now.
  DisplaySettings::Install(engine, {.fullscreenGiven = o.fullscreen, .sizeGiven = o.windowGiven});
  Resources::Of(engine);
  const PlayerFiles files = PlayerFilesFor(o);
  // Named after the settings file, as stores given with --prefs may share a folder.
  if (!files.analyticsDir.empty()) {
    Analytics::Of(engine).folder = files.analyticsDir;
    Analytics::Of(engine).fileName =
        SettingsStore::OwnFileName(o.prefsPath.value_or(SettingsStore::DefaultPath()), "events.jsonl");
  }
  DevMode::Set(o.dev);
  // -1 stands for no --camera given.
  CameraNguiButton::viewOverride = o.camera.value_or(-1);
  // The demo replaces the whole game scene and returns here, so it gets neither the cloud folder
  // nor the game's scene settings.
  if (o.demo) {
    engine.SetSceneBuilder([cars = DataDir(o) + "/cars"](Scene& s) { demo::BuildDrivingDemo(s, cars); });
    return;
  }
  InstallCloud(engine, o);
  scene::GameSceneSettings settings{DataDir(o), SaveBackupStore(o)};
  settings.showFrameRate = o.dev;
  settings.previewCacheDir = files.previewDir;
  const bool autopilot = o.autopilot;
  engine.SetSceneBuilder([settings, autopilot](Scene& s) {
    scene::BuildGameScene(s, settings);
    if (!autopilot) return;
    // The pilot is an object of the scene being built, so a scene built anew gets its own.
    auto& pilot = s.CreateObject("Autopilot").AddComponent<Autopilot>();
    // On the race track it follows the generated road.
    pilot.followLine = [](Vector3 position, float ahead, Vector3& point) {
      const LevelGenerator* road = LevelGenerator::instance.get();
      // Until the track is generated there is no line to follow, and false tells the pilot so. The
      // length test also keeps the division below from dividing by zero.
      if (!road || !road->ready || road->spline().length() <= 0) return false;
      const Spline& line = road->spline();
      // Positions on the line are shares of its length, so the distance ahead is divided by it: 20
      // ahead on a line of 2000 adds 0.01 to the car's own share.
      point = line.EvaluatePosition(line.Project(position) + ahead / line.length());
      return true;
    };
  });
}

namespace {
// The menu's race-track button: it stores the mode and makes the track task.
// The menu's own mode button, so every listener a player's click runs runs too (the
// race-track panel and its mini-map hide when another mode is chosen).
void PressModeButton(Scene& scene, const std::string& mode) {
  // Any mode other than race or drift presses the traffic button.
  const char* name = mode == "race" ? "RaceTrackMode" : mode == "drift" ? "DriftMode" : "TrafficMode";
  // Inactive buttons are searched too, so a mode button on a hidden panel is still found.
  for (Button* b : scene.FindObjectsOfType<Button>(true))
    if (b->gameObject().name() == name) {
      b->onClick.Invoke();
      return;
    }
  Log::Warning("--mode " + mode + ": the menu has no " + name + " button");
}

const char* CupName(racetrack::Cup cup) {
  switch (cup) {
    case racetrack::Cup::Gold: return "gold";
    case racetrack::Cup::Silver: return "silver";
    case racetrack::Cup::Bronze: return "bronze";
    case racetrack::Cup::None: break;
  }
  return "none";
}
}  // namespace

RunDirector::RunDirector(const Options& options) : options_(options) {}

void RunDirector::AfterFrame(Engine& engine, uint64_t frame) {
  // Looked up anew each frame, because a restart loads another scene and a kept pointer would
  // refer to the old one. Without the links nothing below runs.
  auto* links = engine.scene().FindObjectOfType<scene::GameSceneLinks>();
  if (!links) return;
  // The menu is up after the first frame: press the mode button, then start.
  if (options_.mode && !pressed_ && frame >= 1) {
    // The director outlives the scenes, so this mark keeps a restarted scene from having its mode
    // and start buttons pressed again.
    pressed_ = true;
    PressModeButton(engine.scene(), *options_.mode);
    links->PressStart();
  }
  if (options_.open == "settings" && frame == 1)
    if (auto* nav = engine.scene().FindObjectOfType<SettingsNavigator>(true)) nav->gameObject().SetActive(true);
  if (options_.open == "controls" && frame == 1)
    if (auto* menu = engine.scene().FindObjectOfType<ControlsMenu>(true)) menu->gameObject().SetActive(true);
  if ((options_.open == "shop" || options_.open == "customise") && frame == 1)
    if (SceneObject* open = engine.scene().Find(options_.open == "shop" ? "Shop" : "CustomizeButton"))
      if (auto* button = open->GetComponent<Button>()) button->onClick.Invoke();
  // The garage's own buttons: the next car, then its buy button (shown when the coins cover it).
  if (options_.open == "buy" && frame == 1)
    for (const char* name : {"NextCar", "BuyButton"})
      if (SceneObject* o = engine.scene().Find(name))
        if (auto* button = o->GetComponent<Button>()) button->onClick.Invoke();
  // The counter stands last in the condition, so it counts only frames of a started run. It equals
  // 120 once, about two seconds in at 60 frames per second, and the screen is opened that one
  // time.
  if ((options_.open == "pause" || options_.open == "gameover") && GameStart::obj && GameStart::obj->gameStarted &&
      ++runFrames_ == 120) {
    if (options_.open == "pause" && links->pause) links->pause->PauseGame();
    if (options_.open == "gameover") {
      // The first run's hint holds the lives counter back with the driving interface.
      if (GameStart::obj->hintForStreetRacing && GameStart::obj->hintForStreetRacing->activeInHierarchy())
        GameStart::obj->HintForStreetRacingClose();
      if (PlayerCrash* lives = engine.scene().FindObjectOfType<PlayerCrash>(true)) {
        lives->freeride = false;
        lives->lifes = 0;  // the last life lost
      }
    }
  }
  // Accepts a dialog that has a terms link, which brings up the consent question. That one is left
  // standing, as the option asks for it.
  if (options_.open == "consent" && ConsentDialogs::Of(engine).current().termsLink)
    if (const Ref<Button>& accept = ConsentDialogs::Of(engine).current().accept) accept->onClick.Invoke();
  if (options_.restartAt && frame == *options_.restartAt && links->restart) {
    // Taken before the press, so the time spent in RestartGame itself is part of the measure.
    restartAt_ = Clock::now();
    links->restart->RestartGame();
  }
  // --hold: press the button as soon as the run's interface shows it.
  if (options_.hold && !holdFrame_ && !holdGaveUp_ && GameStart::obj && GameStart::obj->gameStarted) {
    // The searches below leave out inactive objects, so a null result means the button is not on
    // show at the moment. Any value but "nitro" asks for slow motion.
    FadingHoldButton* button = nullptr;
    if (*options_.hold == "nitro")
      button = engine.scene().FindObjectOfType<Nitro>();
    else
      button = engine.scene().FindObjectOfType<Slowmotion>();
    if (button) {
      holdFrame_ = frame;
      // Both clocks are noted because they part when the game's time is scaled: at half speed, 4
      // real seconds of holding are 2 game seconds. The press is not released here, so the report
      // measures from this frame to its own time.
      holdGameTime_ = engine.time().time;
      holdRealTime_ = engine.time().unscaledTime;
      PointerEvent press;
      button->OnPointerDown(press);
    } else if (GameStart::obj->hintForStreetRacing && GameStart::obj->hintForStreetRacing->activeInHierarchy()) {
      GameStart::obj->HintForStreetRacingClose();  // the hint covers the driving interface
    } else if (++holdWaited_ > 120) {
      // Reached on the 121st frame without the button; frames spent closing the hint are not
      // counted. Giving up also keeps the warning from repeating every frame.
      holdGaveUp_ = true;
      Log::Warning("--hold " + *options_.hold + ": the button is not shown (is it unlocked? prefs set " +
                   *options_.hold + " int 1)");
    }
  }
  // The run being restarted still counts as started in the frame of the press, so without the test
  // for a second scene load the measure could end at once. It is taken once, when the new run has
  // started.
  if (restartAt_ && !restartMs_ && GameStart::obj && GameStart::obj->gameStarted && engine.sceneLoads() > 1)
    restartMs_ = std::chrono::duration<double, std::milli>(Clock::now() - *restartAt_).count();
}

void RunDirector::FillReport(RunReport& report, Engine& engine) const {
  report.SetText("mode", GameModeName(ReadGameMode(engine.prefs())));
  report.Set("coins", StoredCoins(engine.prefs()));
  const selectedgamecar* run = selectedgamecar::obj.get();
  // Without a run, distance and passes are reported as 0, while speed and position are left out,
  // so a reader of the report must expect those keys to be missing.
  report.Set("distance", run ? run->distanceGlobal : 0);
  report.Set("passes", run ? run->passes : 0);
  if (run && run->drivetrainScript) report.Set("speed_kmh", run->drivetrainScript->currentspeed);
  if (run && run->selectedCar) report.Set("player_x", run->selectedCar->transform().position().x);
  // Slots are added up over the traffic makers active in the scene: two with 12 and 8 slots give
  // 20.
  size_t slots = 0;
  for (CreateTraffic* t : engine.scene().FindObjectsOfType<CreateTraffic>()) slots += t->slots().size();
  report.Set("traffic_slots", static_cast<double>(slots));
  report.Set("run_started", GameStart::obj && GameStart::obj->gameStarted ? 1 : 0);
  report.Set("view", CameraNguiButton::shownView);
  if (restartMs_) report.Set("restart_ms", *restartMs_);
  // The two hold times appear only if the button was really pressed, so their absence shows that
  // --hold did not take effect.
  if (holdFrame_) {
    report.Set("held_game_seconds", engine.time().time - holdGameTime_);
    report.Set("held_real_seconds", engine.time().unscaledTime - holdRealTime_);
  }
  // Searches inactive objects too, since the lives counter can be hidden along with the driving
  // interface.
  if (const PlayerCrash* lives = engine.scene().FindObjectOfType<PlayerCrash>(true)) report.Set("lives", lives->lifes);
  // A traffic world's roll: rain only where the world has rain to show.
  if (ReadGameMode(engine.prefs()) == GameMode::Traffic)
    if (const CreateRoads* roads = engine.scene().FindObjectOfType<CreateRoads>())
      report.SetText("weather", roads->badWeather && roads->badWeatherParticle ? "rain" : "dry");
  if (ReadGameMode(engine.prefs()) == GameMode::RaceTrack) {
    report.Set("track_length", CreateTrackTask::lengthStatic);
    report.Set("track_time_task", Read(engine.prefs(), setting::TrackTimeTask));
    report.Set("track_prize", Read(engine.prefs(), setting::TrackPrize));
    // A missing road generator is reported as not ready, with no segments and no length. Together
    // with track_ready this tells a track still being built from a finished one.
    const LevelGenerator* road = LevelGenerator::instance.get();
    report.Set("track_ready", road && road->ready ? 1 : 0);
    report.Set("track_segments", road ? road->segmentsBuilt() : 0);
    const CreateTrackTask* task = CreateTrackTask::obj.get();
    report.Set("track_timer", task ? task->trackTimer : 0);
    report.SetText("track_progress", DistanceUITrack::TrackUIDistance);
    // From 0 to 1 is the whole generated line, so this is the length as built, next to the length
    // the task holds in track_length.
    report.Set("track_road_length", road ? road->CalculateLength(0, 1) : 0);
    report.SetText("track_weather", CreateTrackTask::weatherStatic == 1 ? "rain" : "dry");
    // The cup of a finished lap; "unfinished" while the lap goes on.
    report.SetText("cup", !TrackIfStart::finish || !task ? "unfinished"
                                                        : CupName(racetrack::CupFor(task->trackTimer, task->time)));
  }
  // These figures exist only when the autopilot drives; a run without it has none of the three
  // keys.
  if (auto* autopilot = engine.scene().FindObjectOfType<Autopilot>())
  {
    report.Set("lane_changes", autopilot->laneChanges);
    report.Set("recoveries", autopilot->recoveries);
    report.Set("overtaken", autopilot->overtaken());
  }
}

}  // namespace tv::app
