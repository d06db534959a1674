#include "scene/game/GameScene.h"

#include "car/DrivingControls.h"
#include "environment/GameTime.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/GraphicsDependents.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/StartGame.h"
#include "flow/UiSoundAndQuit.h"
#include "garage/carselector.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "roads/tracks.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/game/RunLauncher.h"
#include "scene/game/UiBuild.h"
#include "scene/garage/BuildGarage.h"
#include "scene/hud/EconomyData.h"
#include "scene/hud/ShopHud.h"
#include "scene/traffic/TrafficData.h"
#include "scene/traffic/TrafficWorld.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/selectedgamecar.h"
#include "traffic/CreateTraffic.h"

namespace tv::scene {

void GameSceneLinks::PressStart() {
  if (startRun) startRun->SetActive(true);
}

namespace {

const Color kOrange{0.95f, 0.55f, 0.1f, 1};
const Color kDark{0.12f, 0.13f, 0.16f, 0.92f};
const Color kGreen{0.2f, 0.7f, 0.3f, 0.9f};
const Color kRed{0.8f, 0.2f, 0.15f, 0.9f};

// A flat open lot for drifting: a big ground slab, cones and a ring of barriers.
RunWorld BuildDriftLot(Scene& s, const EnvironmentSettings& env) {
  SceneObject& root = s.CreateObject("DriftLot", nullptr, false);
  SceneObject& ground = s.CreateObject("Ground", &root.transform());
  ground.transform().localPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>(Vector3{400, 1, 400});
  SceneObject& surface = s.CreateObject("Surface", &root.transform());
  surface.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(400, 400, 8, 8);
  auto asphalt = std::make_shared<Material>("Standard", "Asphalt");
  asphalt->color(Color(0.22f, 0.22f, 0.24f, 1));
  surface.AddComponent<MeshRenderer>().sharedMaterial(asphalt);
  auto cone = std::make_shared<Material>("Standard", "Cone");
  cone->color(Color(1, 0.45f, 0.05f, 1));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * Mathf::PI * 2 / 12;
    SceneObject& c = s.CreateObject("Cone", &root.transform());
    c.transform().localPosition({std::sin(a) * 35, 0.4f, 60 + std::cos(a) * 35});
    c.AddComponent<MeshFilter>().sharedMesh = Meshes::Cylinder(0.25f, 0.8f, 12);
    c.AddComponent<MeshRenderer>().sharedMaterial(cone);
  }
  auto wall = std::make_shared<Material>("Standard", "Barrier");
  wall->color(Color(0.85f, 0.85f, 0.8f, 1));
  for (int side = 0; side < 4; ++side) {
    SceneObject& b = s.CreateObject("Barrier", &root.transform());
    const bool alongX = side < 2;
    const float off = side % 2 ? 190.0f : -190.0f;
    b.transform().localPosition(alongX ? Vector3{0, 0.6f, off} : Vector3{off, 0.6f, 0});
    const Vector3 size = alongX ? Vector3{380, 1.2f, 1} : Vector3{1, 1.2f, 380};
    b.AddComponent<BoxCollider>(size);
    b.AddComponent<MeshFilter>().sharedMesh = Meshes::Box(size);
    b.AddComponent<MeshRenderer>().sharedMaterial(wall);
  }
  SceneObject& cars = s.CreateObject("CarsParent", &root.transform());
  EnvironmentObjects e = BuildEnvironment(s, env);
  if (e.root) e.root->transform().SetParent(&root.transform());
  return {root, cars};
}

template <class T>
T& Make(Scene& s, const char* name, bool active = true, Transform* parent = nullptr) {
  return s.CreateObject(name, parent, active).AddComponent<T>();
}

}  // namespace

void BuildGameScene(Scene& s, const GameSceneSettings& settings) {
  // Boot and the run's points.
  SceneObject& game = s.CreateObject("Game");
  auto& links = game.AddComponent<GameSceneLinks>();
  game.AddComponent<GameController>();
  game.AddComponent<ConvertDistanceToRecord>();
  game.AddComponent<CountdownStatic>();
  game.AddComponent<InputNavigator>();
  auto& device = game.AddComponent<getdevicevideoname>();
  Make<EventSystem>(s, "EventSystem");

  // The garage: cars, wheel sets, stage and screen.
  Garage garage = BuildGarage(s, settings.dataDir + "/cars");

  // The worlds a run drives in.
  EnvironmentSettings env;
  env.rain = false;
  TrafficWorld highway = BuildTrafficWorld(s, LoadTrafficWorldData(settings.dataDir, "traffic_highway"));
  {
    EnvironmentObjects e = BuildEnvironment(s, env);
    if (e.root) e.root->transform().SetParent(&highway.root->transform());
  }
  RunWorld drift = BuildDriftLot(s, env);

  auto& trafficList = Make<tracks>(s, "TrafficTracks");
  trafficList.trackPrefsName = "track";
  trafficList.track.push_back(Tracks{"Highway", highway.root, highway.trafficParent, {}, {}});
  auto& driftList = Make<tracks>(s, "DriftTracks");
  driftList.trackPrefsName = "driftTrack";
  driftList.track.push_back(Tracks{"Drift lot", drift.world, {}, {}, {}});
  links.traffic.push_back(highway.traffic);

  // The run controller and the run's interface.
  SceneObject& runObject = s.CreateObject("RunController", nullptr, false);
  auto& run = runObject.AddComponent<selectedgamecar>();
  run.carSelector = garage.selector->gameObject();
  links.runController = run;

  SceneObject& hud = s.CreateObject("RunHud", nullptr, false);
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>().sortingOrder = 2;
  SceneObject& gameHud = ui::Panel(s, hud.transform(), "GameHud", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  BuildRunScoreLabels(s, &gameHud.transform(), run);
  BuildLives(s, &gameHud.transform(), run, 3);
  SceneObject& topBar = ui::Panel(s, hud.transform(), "TopBar", {0, 1}, {1, 1}, {0, -40}, {0, 80});
  SceneObject& gameIcons = ui::Panel(s, hud.transform(), "GameIcons", {1, 1}, {1, 1}, {-80, -140}, {140, 60});
  SceneObject& bl = ui::Panel(s, hud.transform(), "BL", {0, 0}, {0, 0}, {190, 110}, {360, 200});
  SceneObject& br = ui::Panel(s, hud.transform(), "BR", {1, 0}, {1, 0}, {-190, 110}, {360, 200});
  SceneObject& panelRotate = ui::Panel(s, hud.transform(), "PanelRotate", {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 80});
  // Steering on the left, pedals and handbrake on the right.
  auto hold = [&](auto& control, Button& b) {
    control.selectedGameCar = run;
    b.interactable(true);
  };
  {
    Button& left = ui::MakeButton(s, bl.transform(), "TurnLeft", "<", {0, 0.5f}, {80, 0}, {150, 170}, kDark);
    hold(left.gameObject().AddComponent<TurnLeft>(), left);
    Button& right = ui::MakeButton(s, bl.transform(), "TurnRight", ">", {1, 0.5f}, {-80, 0}, {150, 170}, kDark);
    hold(right.gameObject().AddComponent<TurnRight>(), right);
    Button& brake = ui::MakeButton(s, br.transform(), "Brake", "BRAKE", {0, 0.5f}, {60, -20}, {110, 150}, kRed);
    hold(brake.gameObject().AddComponent<Brake>(), brake);
    Button& gas = ui::MakeButton(s, br.transform(), "Throttle", "GAS", {1, 0.5f}, {-60, -10}, {110, 180}, kGreen);
    hold(gas.gameObject().AddComponent<Throttle>(), gas);
    Button& hand = ui::MakeButton(s, br.transform(), "HandBrake", "HB", {0.5f, 1}, {0, 20}, {90, 60}, kDark);
    hold(hand.gameObject().AddComponent<HandBrake>(), hand);
  }

  // Pause menu and loading screen.
  SceneObject& overlay = s.CreateObject("Overlay");
  overlay.AddComponent<RectTransform>();
  overlay.AddComponent<Canvas>().sortingOrder = 5;
  SceneObject& pauseMenu = ui::Panel(s, overlay.transform(), "PauseMenu", {0, 0}, {1, 1}, {0, 0}, {0, 0}, false);
  pauseMenu.AddComponent<Image>().color = Color(0, 0, 0, 0.6f);
  SceneObject& pauseCoins = BuildCoinDisplay(s, &pauseMenu.transform(), "PauseCoins");
  SceneObject& loading = ui::Panel(s, overlay.transform(), "Loading", {0, 0}, {1, 1}, {0, 0}, {0, 0}, false);
  loading.AddComponent<Image>().color = Color(0.02f, 0.02f, 0.03f, 1);
  ui::Label(s, loading, "Loading...", 40);

  auto& pause = game.AddComponent<Pause>();
  auto& resume = game.AddComponent<Resume>();
  auto& restart = game.AddComponent<Restart>();
  auto& toMenu = game.AddComponent<MainMenu>();
  auto& quit = game.AddComponent<Quit>();
  pause.bl = resume.bl = bl;
  pause.br = resume.br = br;
  pause.panelRotate = resume.panelRotate = panelRotate;
  pause.gameHud = resume.gameHud = gameHud;
  pause.topBar = resume.topBar = topBar;
  pause.gameIcons = resume.gameIcons = gameIcons;
  pause.pause = resume.pauseMenu = pauseMenu;
  pause.odometer = resume.odometer = {pauseCoins};
  restart.loading = toMenu.loading = loading;
  links.pause = pause;
  links.restart = restart;
  ui::MakeButton(s, topBar.transform(), "PauseButton", "II", {1, 0.5f}, {-50, 0}, {80, 64}, kDark,
                 [p = Ref<Pause>(pause)] {
                   if (p) p->PauseGame();
                 });
  ui::MakeButton(s, pauseMenu.transform(), "Resume", "Resume", {0.5f, 0.5f}, {0, 90}, {320, 70}, kOrange,
                 [r = Ref<Resume>(resume)] {
                   if (r) r->ResumeGame();
                 });
  ui::MakeButton(s, pauseMenu.transform(), "Restart", "Restart", {0.5f, 0.5f}, {0, 0}, {320, 70}, kOrange,
                 [r = Ref<Restart>(restart)] {
                   if (r) r->RestartGame();
                 });
  ui::MakeButton(s, pauseMenu.transform(), "MainMenu", "Main menu", {0.5f, 0.5f}, {0, -90}, {320, 70}, kOrange,
                 [m = Ref<MainMenu>(toMenu)] {
                   if (m) m->GoToMainMenu();
                 });

  // The run's start: the configurator and the run starter, woken by the launcher.
  auto& startGame = Make<StartGame>(s, "StartGame", false);
  startGame.trackSelector = trafficList.gameObject();
  startGame.driftTrack = {drift.world};
  startGame.carsSelector = garage.selector->gameObject();
  if (GameTime* clock = highway.root->GetComponentInChildren<GameTime>(true)) startGame.timeManager = clock->gameObject();

  auto& gameStart = Make<GameStart>(s, "GameStart", false);
  gameStart.selectedGameCar = run;
  gameStart.getDevideVideoName = device;
  gameStart.blacklistedGpu = "(no blacklisted device)";
  gameStart.gameHud = gameHud;
  gameStart.topBar = topBar;
  gameStart.gameIcons = gameIcons;
  gameStart.bl = bl;
  gameStart.br = br;
  gameStart.panelRotate = panelRotate;
  gameStart.loading = loading;

  // The main menu.
  SceneObject& menu = s.CreateObject("MainMenu", nullptr, false);
  menu.AddComponent<RectTransform>();
  menu.AddComponent<Canvas>().sortingOrder = 3;
  auto& modes = menu.AddComponent<SelectMode>();
  links.modes = modes;
  links.mainMenu = menu;
  SceneObject& column = ui::Panel(s, menu.transform(), "Column", {0, 0.5f}, {0, 0.5f}, {170, 40}, {300, 420});
  // The track of the chosen mode, with arrows through its list.
  SceneObject& trackRow = ui::Panel(s, column.transform(), "TrackRow", {0.5f, 1}, {0.5f, 1}, {0, -200}, {280, 56});
  trackRow.AddComponent<Image>().color = kDark;
  Text& trackName = ui::Label(s, trackRow, "", 22);
  auto stepTrack = [&s, t = Ref<tracks>(trafficList), d = Ref<tracks>(driftList), label = Ref<Text>(trackName)](int step) {
    tracks* list = s.engine().prefs().GetInt("gameMode") == 2 ? d.get() : t.get();
    if (!list || list->track.empty()) return;
    if (step > 0) list->NextTrack();
    if (step < 0) list->PrevTrack();
    const int i = list->selectedTrack;
    if (label && i >= 0 && static_cast<size_t>(i) < list->track.size()) label->text = list->track[static_cast<size_t>(i)].name;
  };
  ui::MakeButton(s, trackRow.transform(), "PrevTrack", "<", {0, 0.5f}, {-30, 0}, {50, 56}, kOrange, [stepTrack] { stepTrack(-1); });
  ui::MakeButton(s, trackRow.transform(), "NextTrack", ">", {1, 0.5f}, {30, 0}, {50, 56}, kOrange, [stepTrack] { stepTrack(1); });
  stepTrack(0);

  auto& launcher = Make<RunLauncher>(s, "StartRun", false);
  launcher.garage = garage.selector;
  launcher.trafficTracks = trafficList;
  launcher.driftTracks = driftList;
  launcher.trafficWorlds = {RunWorld{highway.root, highway.carsParent}};
  launcher.driftWorlds = {drift};
  launcher.hideForRun = {menu, garage.screen.root, garage.stage.root};
  launcher.runController = runObject;
  launcher.startGame = startGame.gameObject();
  launcher.gameStart = gameStart.gameObject();
  launcher.showForRun = hud;
  links.startRun = launcher.gameObject();

  Ref<GameSceneLinks> linksRef = links;
  ui::MakeButton(s, column.transform(), "Traffic", "Traffic", {0.5f, 1}, {0, -40}, {280, 64}, kDark,
                 [m = Ref<SelectMode>(modes), stepTrack] {
                   if (m) m->SelectTrafficMode();
                   stepTrack(0);
                 });
  ui::MakeButton(s, column.transform(), "Drift", "Drift", {0.5f, 1}, {0, -120}, {280, 64}, kDark,
                 [m = Ref<SelectMode>(modes), stepTrack] {
                   if (m) m->SelectDriftMode();
                   stepTrack(0);
                 });
  ui::MakeButton(s, column.transform(), "Start", "START", {0.5f, 0}, {0, 120}, {280, 80}, kOrange, [linksRef] {
    if (linksRef) linksRef->PressStart();
  });
  ui::MakeButton(s, column.transform(), "Quit", "Quit", {0.5f, 0}, {0, 30}, {280, 60}, kDark, [q = Ref<Quit>(quit)] {
    if (q) q->QuitGame();
  });
  BuildCoinDisplay(s, &menu.transform(), "MenuCoins");

  // Show the garage's car, then enter: the menu, or straight into the restarted run.
  garage.selector->gameObject().SetActive(true);
  auto& entry = s.CreateObject("SceneEntry", nullptr, false).AddComponent<CheckIfRestart>();
  entry.mainMenu = menu;
  entry.mainMenu2 = garage.screen.root;
  entry.startGame = launcher.gameObject();
  entry.gameObject().SetActive(true);
}

}  // namespace tv::scene
