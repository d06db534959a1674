#include "scene/game/GameScene.h"
#include "scene/game/PlaceGameComponents.h"

#include "environment/GameTime.h"
#include "ads/ConsentPanel.h"
#include "flow/FPSC.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/GraphicsDependents.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/StartGame.h"
#include "flow/TrackPreviews.h"
#include "flow/UiSoundAndQuit.h"
#include "garage/carselector.h"
#include "persistence/DownloadNotice.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "roads/tracks.h"
#include "scene/hud/DrivingControlsUi.h"
#include "flow/RunLauncher.h"
#include "flow/ScreenMusic.h"
#include "scene/game/BuildCarButtons.h"
#include "scene/ads/BuildAds.h"
#include "scene/game/BuildSettingsAccess.h"
#include "scene/game/BuildCloud.h"
#include "scene/game/BuildCameras.h"
#include "scene/garage/BuildGarage.h"
#include "scene/garage/CustomiseScreen.h"
#include "scene/hud/EconomyData.h"
#include "scene/hud/GameOverPanel.h"
#include "scene/hud/ShopHud.h"
#include "scene/menus/MenuWidgets.h"
#include "scoring/PlayerCrash.h"
#include "scene/menus/MenuScreens.h"
#include "scene/race/RaceTrackMode.h"
#include "scene/tracks/TrackWorlds.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/selectedgamecar.h"
#include "traffic/CreateTraffic.h"

namespace tv::scene {

void GameSceneLinks::PressStart() {
  SetActiveIfAlive(startRun, true);
}

namespace {

// A button's click calls `f` on the component while it exists.
template <class T, class F>
void Bind(const Ref<Button>& button, T& target, F f) {
  if (!button) return;
  button->onClick.AddListener([t = Ref<T>(target), f] {
    if (t) f(*t);
  });
}

std::vector<RunWorld> RunWorlds(const std::vector<TrackWorld>& worlds) {
  std::vector<RunWorld> out;
  for (const TrackWorld& w : worlds) out.push_back({w.root, w.carsParent, w.barrierLeft, w.barrierRight});
  return out;
}

}  // namespace

void BuildGameScene(Scene& s, const GameSceneSettings& settings) {
  // Boot, the coin converter and the menus' own small helpers.
  SceneObject& game = s.CreateObject("Game");
  auto& links = game.AddComponent<GameSceneLinks>();
  game.AddComponent<GameController>();
  game.AddComponent<ConvertDistanceToRecord>();
  game.AddComponent<CountdownStatic>();
  game.AddComponent<InputNavigator>();
  auto& device = game.AddComponent<getdevicevideoname>();
  auto& modes = game.AddComponent<SelectMode>();
  auto& pause = game.AddComponent<Pause>();
  auto& resume = game.AddComponent<Resume>();
  auto& restart = game.AddComponent<Restart>();
  auto& toMenu = game.AddComponent<MainMenu>();
  auto& quit = game.AddComponent<Quit>();
  if (!s.FindObjectOfType<EventSystem>(true)) s.CreateObject("EventSystem").AddComponent<EventSystem>();
  links.modes = modes;
  links.pause = pause;
  links.restart = restart;

  // The garage, the worlds (one clock and sky for all) and the menus over them.
  Garage garage = BuildGarage(s, settings.dataDir + "/cars");
  TrackWorlds worlds = BuildTrackWorlds(s, settings.dataDir);
  Log::Info("scene: " + std::to_string(garage.selector ? garage.selector->menuCars.size() : 0) + " cars, " +
            std::to_string(worlds.traffic.size()) + " traffic and " + std::to_string(worlds.drift.size()) +
            " drift worlds from " + settings.dataDir);
  Menus menus = BuildMenus(s, worlds);
  // The garage's screen moves into the right part, beside the menu on the left.
  if (garage.screen.root) {
    SceneObject& side = s.CreateObject("GarageSide", &garage.screen.root->transform());
    side.AddComponent<RectTransform>().SetAnchors({0.48f, 0}, {1, 1});
    side.GetComponent<RectTransform>()->sizeDelta = {0, 0};
    std::vector<Transform*> children = garage.screen.root->transform().children();
    for (Transform* c : children)
      if (c != &side.transform()) c->SetParent(&side.transform(), false);
  }
  BuildCustomiseScreen(s, garage, menus.main.root);
  links.mainMenu = menus.main.root;
  for (const TrackWorld& w : worlds.traffic)
    if (w.traffic) links.traffic.push_back(w.traffic);

  // The run controller and what the run's interface shows of it.
  SceneObject& runObject = s.CreateObject("RunController", nullptr, false);
  auto& run = runObject.AddComponent<selectedgamecar>();
  run.carSelector = garage.selector->gameObject();
  links.runController = run;
  auto& music = game.AddComponent<ScreenMusic>();
  music.runController = runObject;
  const RunInterface& hud = menus.run;
  BuildRunScoreLabels(s, &hud.gameHud->transform(), run);
  PlayerCrash& lives = BuildLives(s, &hud.gameHud->transform(), run, 3);
  // The game-over panel: the run's figures, the balance, Retry and Main menu.
  if (SceneObject* over = lives.gameOverPanel.get()) BuildGameOverPanel(s, *over, run, restart, menus.loading.root);
  DrivingControlsUi controls = BuildDrivingControls(s, run);
  BuildCarButtons(s, controls, run);
  // The controls hide and show with the run's interface (the hint and pause hide it).
  if (controls.canvas) {
    controls.canvas->transform().SetParent(&hud.gameHud->transform(), false);
    if (auto* rt = controls.canvas->GetComponent<RectTransform>()) rt->Stretch();
  }
  BuildCoinDisplay(s, &menus.pause.coins->transform(), "PauseCoins");
  SceneObject& menuCoins = BuildCoinDisplay(s, &menus.main.root->transform(), "MenuCoins");
  menus.main.root->AddComponent<ActivateMenus>().odometer = {menuCoins};
  if (auto* rt = menuCoins.GetComponent<RectTransform>()) rt->SetAnchors({0.8f, 0.9f}, {0.99f, 0.98f});

  // Pause, resume, restart, back to the menu.
  pause.bl = resume.bl = hud.bl;
  pause.br = resume.br = hud.br;
  pause.panelRotate = resume.panelRotate = hud.panelRotate;
  pause.gameHud = resume.gameHud = hud.gameHud;
  pause.topBar = resume.topBar = hud.topBar;
  pause.gameIcons = resume.gameIcons = hud.gameIcons;
  pause.pause = resume.pauseMenu = menus.pause.root;
  music.pauseMenu = menus.pause.root;
  pause.odometer = resume.odometer = {menus.pause.coins};
  restart.loading = toMenu.loading = menus.loading.root;
  Bind(hud.pause, pause, [](Pause& p) { p.PauseGame(); });
  Bind(menus.pause.resume, resume, [](Resume& r) { r.ResumeGame(); });
  Bind(menus.pause.restart, restart, [](Restart& r) { r.RestartGame(); });
  Bind(menus.pause.mainMenu, toMenu, [](MainMenu& m) { m.GoToMainMenu(); });
  Bind(menus.ifRestart.yes, restart, [](Restart& r) { r.RestartGame(); });
  Bind(menus.ifRestart.no, game, [prompt = menus.ifRestart.root](SceneObject&) {
    SetActiveIfAlive(prompt, false);
  });
  Bind(menus.main.quit, quit, [](Quit& q) { q.QuitGame(); });

  // The run's start: the configurator and the run starter, woken by the launcher.
  auto& startGame = s.CreateObject("StartGame", nullptr, false).AddComponent<StartGame>();
  startGame.trackSelector = menus.main.trafficTracks.root;
  startGame.driftTrack = DriftWorldRoots(worlds);
  startGame.carsSelector = garage.selector->gameObject();
  if (worlds.environment.clock) startGame.timeManager = worlds.environment.clock->gameObject();

  auto& gameStart = s.CreateObject("GameStart", nullptr, false).AddComponent<GameStart>();
  gameStart.selectedGameCar = run;
  gameStart.getDevideVideoName = device;
  gameStart.gameHud = hud.gameHud;
  gameStart.topBar = hud.topBar;
  gameStart.gameIcons = hud.gameIcons;
  gameStart.bl = hud.bl;
  gameStart.br = hud.br;
  gameStart.panelRotate = hud.panelRotate;
  gameStart.loading = menus.loading.root;
  gameStart.ifRestart = menus.ifRestart.root;
  gameStart.hintForStreetRacing = menus.hint.root;
  Bind(menus.hint.close, gameStart, [](GameStart& g) { g.HintForStreetRacingClose(); });

  auto& launcher = s.CreateObject("StartRun", nullptr, false).AddComponent<RunLauncher>();
  launcher.garage = garage.selector;
  launcher.trafficWorlds = RunWorlds(worlds.traffic);
  launcher.driftWorlds = RunWorlds(worlds.drift);
  launcher.hideForRun = {menus.main.root, garage.screen.root, garage.stage.root};
  launcher.runController = runObject;
  launcher.startGame = startGame.gameObject();
  launcher.gameStart = gameStart.gameObject();
  links.startRun = launcher.gameObject();
  // Start with a car on show that is not the player's yet says why their own car is back.
  SceneObject& notOwned = MenuPanel(s, *menus.canvas, "NotOwnedNotice", {0.28f, 0.3f, 0.72f, 0.7f}, menu_colors::kPanel, false);
  MenuLabel(s, notOwned, "Text", {0.06f, 0.4f, 0.94f, 0.94f}, "start_not_owned", menu_type::kBody).wrap = true;
  MenuButton(s, notOwned, "Close", {0.3f, 0.08f, 0.7f, 0.32f}, "close", menu_colors::kPrimary);
  launcher.notOwnedNotice = notOwned;
  Bind(menus.main.start, links, [](GameSceneLinks& l) { l.PressStart(); });

  // The shop (nitro, slow motion, free ride) behind a button of the menu's garage row.
  ShopHud shop = BuildShopHud(s, &menus.canvas->transform(), LoadEconomyData(settings.dataDir));
  if (shop.shop) {
    shop.shop->SetActive(false);
    Ref<SceneObject> panel = *shop.shop;
    if (menus.main.garageRow) {
      Button& open = MenuButton(s, *menus.main.garageRow, "Shop", {0, 0, 1, 1}, "menu_shop");
      open.onClick.AddListener([panel] {
        SetActiveIfAlive(panel, true);
      });
    }
    Button& close = MenuButton(s, *shop.shop, "CloseShop", {0.82f, 0.86f, 0.98f, 0.98f}, "close");
    close.onClick.AddListener([panel] {
      SetActiveIfAlive(panel, false);
    });
  }
  // The settings screen, whose last row opens the cloud-delete panel, and the ads.
  const SettingsScreen settingsScreen = BuildSettingsAccess(s, menus);
  BuildCloud(s, garage.selector, *settingsScreen.overlay, settingsScreen.cloudSlot.get(), settings.saveBackupStore);
  // After a download replaced local progress, the menu says so and names the backup.
  if (menus.main.root) {
    SceneObject& notice = MenuPanel(s, *menus.canvas, "DownloadNotice", {0.06f, 0.3f, 0.94f, 0.7f}, menu_colors::kPanel, false);
    auto& told = menus.main.root->AddComponent<DownloadNotice>();
    told.panel = notice;
    told.text = MenuTextLabel(s, notice, "Text", {0.04f, 0.3f, 0.96f, 0.94f}, "", menu_type::kSmall);
    told.text->wrap = true;
    Button& ok = MenuButton(s, notice, "Close", {0.38f, 0.06f, 0.62f, 0.24f}, "close", menu_colors::kPrimary);
    ok.onClick.AddListener([t = Ref<DownloadNotice>(told)] {
      if (t) t->Acknowledge();
    });
  }
  const AdsScene ads = BuildAds(s, menus, settingsScreen, lives, settings.dataDir);
  // However the run starts (Start, --mode, a restart), the consent questions are not left over it.
  if (ads.closeConsent)
    launcher.gameObject().AddComponent<ConsentBeforeRun>().panel = ads.closeConsent->GetComponent<CloseGDPR>();

  // The one-time bonus, offered on the very first launch.
  SceneObject& bonus = BuildBonusPanel(s);
  if (GameController::obj && GameController::obj->veryFirstLaunch == 0) bonus.SetActive(true);

  // A frame-rate counter on the run's top bar, for developers only.
  if (settings.showFrameRate) {
    Text& fpsText = MenuTextLabel(s, *hud.topBar, "FPS", {0.01f, 0.1f, 0.2f, 0.9f}, "", 20);
    hud.topBar->AddComponent<FPSC>().FPSText = fpsText;
  }

  // The track lists' pictures are kept between launches beside the player's data.
  for (TrackPreviews* pictures : s.FindObjectsOfType<TrackPreviews>(true)) pictures->cacheFolder = settings.previewCacheDir;

  PlaceGameComponents(s, garage, worlds, menus);

  // Every button of the scene clicks.
  auto click = std::shared_ptr<const AudioClip>(MakeClickClip());
  for (Button* b : s.FindObjectsOfType<Button>(true)) {
    auto& sound = b->gameObject().AddComponent<PlaySoundUI>();
    sound._audioClip = click;
    b->onClick.AddListener([ref = Ref<PlaySoundUI>(sound)] {
      if (ref) ref->OnPointerClick();
    });
  }

  // Mode buttons: store the mode and show that mode's track list.
  auto showPanels = [traffic = menus.main.trafficTracks.root, drift = menus.main.driftTracks.root](bool isDrift) {
    SetActiveIfAlive(traffic, !isDrift);
    SetActiveIfAlive(drift, isDrift);
  };
  Bind(menus.main.trafficMode, modes, [showPanels](SelectMode& m) {
    m.SelectTrafficMode();
    showPanels(false);
  });
  Bind(menus.main.driftMode, modes, [showPanels](SelectMode& m) {
    m.SelectDriftMode();
    showPanels(true);
  });

  BuildCameras(s, garage, hud, run, gameStart);

  // Show the garage's car, then enter: the menu, or straight into the restarted run.
  garage.selector->gameObject().SetActive(true);
  BuildRaceTrackMode(s, {menus, startGame, gameStart, launcher, restart, toMenu, modes});
  auto& entry = s.CreateObject("SceneEntry", nullptr, false).AddComponent<CheckIfRestart>();
  entry.mainMenu = menus.main.root;
  entry.mainMenu2 = garage.screen.root;
  entry.startGame = launcher.gameObject();
  entry.gameObject().SetActive(true);
  // The consent panel wakes last: on a first launch its dialogs hide the menu just shown.
  SetActiveIfAlive(ads.consentPanel, true);
}

}  // namespace tv::scene
