#include "scene/race/RaceTrackMode.h"

#include <memory>
#include <vector>

#include "cameras/CameraDrawsEveryOtherFrame.h"
#include "car/boost/BoostButtons.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/RunLauncher.h"
#include "flow/StartGame.h"
#include "flow/UiSoundAndQuit.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/splines/SplineComputer.h"
#include "platform/splines/SplineMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "roads/racetrack/CreateTrackTask.h"
#include "roads/racetrack/TrackLabels.h"
#include "roads/racetrack/TrackTimeCustomize.h"
#include "roads/racetrack/TrackWorldCopy.h"
#include "run/GameMode.h"
#include "scene/menus/MenuScreens.h"
#include "scene/menus/MenuWidgets.h"
#include "scene/race/RaceTrackWorld.h"
#include "scene/tracks/TrackProps.h"

namespace tv::scene {

using namespace menu_colors;

namespace {

const Color kGold{0.95f, 0.75f, 0.15f, 1}, kSilver{0.78f, 0.8f, 0.84f, 1}, kBronze{0.8f, 0.5f, 0.25f, 1};
// Behind the run's figures, so they read over a bright sky as well as over the road.
const Color kHudBacking{0.08f, 0.09f, 0.12f, 0.55f};
const Color kNone{0.35f, 0.35f, 0.38f, 1};

Image& Picture(Scene& s, SceneObject& parent, const std::string& name, Box box, TexturePtr texture) {
  SceneObject& o = MenuElement(s, parent, name, box);
  auto& image = o.AddComponent<Image>();
  image.sprite = std::move(texture);
  return image;
}

// A row of the task: medal swatch, time, prize.
void TaskRow(Scene& s, SceneObject& parent, const std::string& name, float bottom, float top, Color medal,
             Ref<Text>& time, Ref<Text>& prize) {
  SceneObject& row = MenuElement(s, parent, name, {0, bottom, 1, top});
  MenuPanel(s, row, "Medal", {0.02f, 0.15f, 0.14f, 0.85f}, medal);
  time = MenuTextLabel(s, row, "Time", {0.18f, 0, 0.55f, 1}, "--:--", 24);
  prize = MenuTextLabel(s, row, "Prize", {0.58f, 0, 1, 1}, "0", 24);
}

// The slider for the start time of day: track, fill and handle, with its clock label.
TrackTimeCustomize& TimeOfDaySlider(Scene& s, SceneObject& parent, Box box) {
  SceneObject& root = MenuPanel(s, parent, "TimeOfDay", box, kPanel);
  MenuLabel(s, root, "Caption", {0.02f, 0.5f, 0.6f, 1}, "time_of_day", 22);
  Text& clock = MenuTextLabel(s, root, "Clock", {0.62f, 0.5f, 0.98f, 1}, "12:00", 22);
  SceneObject& track = MenuPanel(s, root, "Slider", {0.02f, 0.08f, 0.98f, 0.45f}, kSecondary);
  auto& slider = track.AddComponent<Slider>();
  SceneObject& fill = MenuPanel(s, track, "Fill", {0, 0, 0.5f, 1}, kPrimary);
  SceneObject& handle = MenuPanel(s, track, "Handle", {0.48f, -0.2f, 0.52f, 1.2f}, kText);
  slider.fillRect = *fill.GetComponent<RectTransform>();
  slider.handleRect = *handle.GetComponent<RectTransform>();
  slider.SetRange(0, 1);
  auto& custom = root.AddComponent<TrackTimeCustomize>();
  custom.slider = slider;
  custom.timeLable = clock;
  slider.onValueChanged.AddListener([c = Ref<TrackTimeCustomize>(custom)](float) {
    if (c) c->TimeChange();
  });
  return custom;
}

}  // namespace

void BuildRaceTrackMode(Scene& s, const RaceTrackModeParts& p) {
  Menus& menus = p.menus;
  const bool raceStored = ReadGameMode(s.engine().prefs()) == GameMode::RaceTrack;
  std::vector<Button*> buttons;

  // The top-down camera draws into a texture that the menu, the loading screen and
  // the mini-map show.
  // About the size the menu's panel and the run's frame show it at 720 lines.
  auto preview = std::make_shared<RenderTexture>(384, 384);
  preview->readBack = false;  // only ever shown: the game reads none of its pixels
  SceneObject& taskObject = s.CreateObject("TrackTask", nullptr, false);
  taskObject.layer(Layers::TrackPreview);
  taskObject.AddComponent<SplineComputer>().Close();
  taskObject.AddComponent<MeshFilter>();
  taskObject.AddComponent<MeshRenderer>().sharedMaterial(FlatMaterial("TrackPreview", {0.95f, 0.95f, 0.95f}));
  auto& ribbon = taskObject.AddComponent<SplineMesh>();
  ribbon.profile.halfWidth = 18;  // wide enough to read from a few kilometres up
  ribbon.profile.kerbWidth = 0;
  ribbon.profile.wallGap = 0;
  ribbon.profile.rowSpacing = 10;
  SceneObject& cameraObject = s.CreateObject("TrackPreviewCamera", &taskObject.transform());
  cameraObject.transform().position({0, 600, 0});
  cameraObject.transform().eulerAngles({90, 0, 0});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographic = true;
  camera.targetTexture = preview;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.16f, 0.26f, 0.14f, 1};
  // The marker stands for the car: the car's own few pixels from up there are left out.
  camera.cullingMask = Layers::Mask(Layers::TrackPreview) | Layers::Mask(Layers::Default);
  camera.farClipPlane = 2000;
  // In a run it draws the world around the car a third time (the mirror is the second):
  // at 30 pictures a second it halves that cost, and a map needs no more.
  cameraObject.AddComponent<CameraDrawsEveryOtherFrame>();
  SceneObject& marker = s.CreateObject("CarMarker", &taskObject.transform());
  marker.layer(Layers::TrackPreview);
  marker.transform().position({0, 50, 0});
  marker.AddComponent<MeshFilter>().sharedMesh = Meshes::Box({20, 2, 36});
  marker.AddComponent<MeshRenderer>().sharedMaterial(FlatMaterial("CarMarker", {0.7f, 0.7f, 0.7f}));

  auto& task = taskObject.AddComponent<CreateTrackTask>();
  task.camera = camera;
  task.player = marker;

  // The menu's track task, where the track lists are in the other modes.
  SceneObject& menuRoot = *menus.main.root;
  SceneObject& panel = MenuPanel(s, menuRoot, "TrackTaskPanel", {0.02f, 0.44f, 0.46f, 0.70f}, kPanel, raceStored);
  Picture(s, panel, "Preview", {0.01f, 0.02f, 0.42f, 0.98f}, preview->texture);
  task.trackLengthText = MenuTextLabel(s, panel, "Length", {0.45f, 0.8f, 0.98f, 0.98f}, "0m", 26);
  SceneObject& rows = MenuElement(s, panel, "Task", {0.45f, 0.24f, 0.98f, 0.8f});
  TaskRow(s, rows, "Gold", 0.67f, 1, kGold, task.menuTimeTaskLableGold, task.menuTaskPrizeLableGold);
  TaskRow(s, rows, "Silver", 0.34f, 0.66f, kSilver, task.menuTimeTaskLableSilver, task.menuTaskPrizeLableSilver);
  TaskRow(s, rows, "Bronze", 0, 0.33f, kBronze, task.menuTimeTaskLableBronze, task.menuTaskPrizeLableBronze);
  Button& newTrack = MenuButton(s, panel, "NewTrack", {0.45f, 0.02f, 0.98f, 0.22f}, "new_track", kSecondary, 24);
  newTrack.onClick.AddListener([t = Ref<CreateTrackTask>(task)] {
    if (t) t->ChangeTrack();
  });
  buttons.push_back(&newTrack);
  TimeOfDaySlider(s, menuRoot, {0.02f, 0.29f, 0.46f, 0.41f});

  // The loading screen of a race-track run: the whole track, the progress and the task.
  // It lives in the run's interface, so it shows when the run opens and goes when the
  // road is ready.
  SceneObject& loading = MenuPanel(s, *menus.run.gameHud, "TrackLoading", {}, {0.02f, 0.02f, 0.03f, 1}, raceStored);
  Picture(s, loading, "Track", {0.05f, 0.12f, 0.5f, 0.92f}, preview->texture);
  auto& progress = loading.AddComponent<TestTrackCreateProgress>();
  progress.progressUILable = MenuTextLabel(s, loading, "Progress", {0.55f, 0.75f, 0.95f, 0.92f}, "0%", 56);
  progress.disableAfterLoadingComplete = {loading};
  RaceWorldLinks labels;
  SceneObject& loadRows = MenuElement(s, loading, "Task", {0.55f, 0.35f, 0.95f, 0.72f});
  TaskRow(s, loadRows, "Gold", 0.67f, 1, kGold, labels.gold, labels.goldPrize);
  TaskRow(s, loadRows, "Silver", 0.34f, 0.66f, kSilver, labels.silver, labels.silverPrize);
  TaskRow(s, loadRows, "Bronze", 0, 0.33f, kBronze, labels.bronze, labels.bronzePrize);
  labels.length = MenuTextLabel(s, loading, "Length", {0.55f, 0.24f, 0.75f, 0.33f}, "", 28);
  labels.time = MenuTextLabel(s, loading, "TimeOfDay", {0.76f, 0.24f, 0.95f, 0.33f}, "", 28);
  labels.weather = MenuTextLabel(s, loading, "Weather", {0.55f, 0.14f, 0.95f, 0.23f}, "", 28);

  // The run's own labels, the medal still to be had and the mini-map, shown once the road is ready.
  // A column on the left held just under the lives marker, which sits at a fixed offset from the
  // screen's centre, so the two keep apart on every screen shape.
  SceneObject& hud = MenuPanel(s, *menus.run.gameHud, "TrackHud", {0.5f, 0.5f, 0.5f, 0.5f}, kHudBacking, false);
  RectTransform& hudRect = *hud.GetComponent<RectTransform>();
  hudRect.anchoredPosition = {-500, 72};
  hudRect.sizeDelta = {230, 245};
  // Each figure on the right of its row, its caption on the left.
  MenuLabel(s, hud, "ProgressCaption", {0.04f, 0.74f, 0.5f, 1}, "hud_progress", 17);
  MenuTextLabel(s, hud, "Progress", {0.5f, 0.74f, 1, 1}, "0%", 30).gameObject().AddComponent<DistanceUITrack>();
  MenuLabel(s, hud, "TimeCaption", {0.04f, 0.48f, 0.5f, 0.74f}, "hud_time_left", 17);
  MenuTextLabel(s, hud, "Time", {0.5f, 0.48f, 1, 0.74f}, "00:00", 30).gameObject().AddComponent<TimeUITrack>();
  MenuLabel(s, hud, "ClockCaption", {0.04f, 0.26f, 0.5f, 0.48f}, "hud_time_of_day", 17);
  auto& clock = MenuTextLabel(s, hud, "Clock", {0.5f, 0.26f, 1, 0.48f}, "", 26).gameObject().AddComponent<TimeToLabel>();
  clock.timeLabel = *clock.GetComponent<Text>();
  SceneObject& medals = MenuElement(s, hud, "Medal", {0.25f, 0.04f, 0.75f, 0.22f});
  task.timeGold = MenuPanel(s, medals, "Gold", {}, kGold, false);
  task.timeSilver = MenuPanel(s, medals, "Silver", {}, kSilver, false);
  task.timeBronze = MenuPanel(s, medals, "Bronze", {}, kBronze, false);
  // The mini-map hangs from the top bar at the right, one shape on every screen, and ends above the
  // gear display (405 units up) even on the widest.
  SceneObject& mini = MenuPanel(s, *menus.run.gameHud, "MiniMap", {0.98f, 0.88f, 0.98f, 0.88f}, kPanel, false);
  RectTransform& miniRect = *mini.GetComponent<RectTransform>();
  miniRect.pivot = {1, 1};
  miniRect.sizeDelta = {240, 205};
  Picture(s, mini, "View", {0.03f, 0.03f, 0.97f, 0.97f}, preview->texture);
  task.miniCameraUI = mini;
  p.gameStart.activateForTrack.push_back(hud);
  p.gameStart.TrackMiniMap = taskObject;
  labels.miniMap = taskObject;
  const RunInterface& run = menus.run;
  task.runInterface = {run.gameHud, run.gameIcons, run.topBar, run.bl, run.br};
  RegisterRaceTrackWorld(s.engine(), labels);

  // The finish panel: the cup, the points, and the way on.
  SceneObject& finish = MenuPanel(s, *menus.canvas, "TrackFinish", {0.25f, 0.15f, 0.75f, 0.85f}, kPanel, false);
  MenuLabel(s, finish, "Title", {0.05f, 0.82f, 0.95f, 0.97f}, "track_finished", 40);
  SceneObject& cups = MenuElement(s, finish, "Cup", {0.38f, 0.5f, 0.62f, 0.8f});
  // A drawn cup in the cup's metal over its name (no cup: a grey one).
  auto cup = [&](const char* name, Color c, const char* term, Color nameColour) {
    SceneObject& o = MenuElement(s, cups, name, {}, false);
    MenuIcon(s, o, "Cup", {0.1f, 0.28f, 0.9f, 1}, VectorIcon::Shape::Cup, c);
    MenuLabel(s, o, "Name", {0, 0, 1, 0.26f}, term, 28).color = nameColour;
    return Ref<SceneObject>(o);
  };
  task.goldCupFinishPanel = cup("GoldCup", kGold, "cup_gold", kGold);
  task.silverCupFinishPanel = cup("SilverCup", kSilver, "cup_silver", kSilver);
  task.bronzeCupFinishPanel = cup("BronzeCup", kBronze, "cup_bronze", kBronze);
  task.nullCupFinishPanel = cup("NoCup", kNone, "cup_none", kTextMuted);
  task.earnedPointsLable = MenuTextLabel(s, finish, "Points", {0.1f, 0.34f, 0.9f, 0.48f}, "0", 40);
  task.finishPanel = finish;
  // The car coasts past the line in slow motion behind the panel.
  s.CreateObject("FinishBulletTime", &finish.transform()).AddComponent<BulletTime>();
  Button& next = MenuButton(s, finish, "NextTrack", {0.05f, 0.05f, 0.48f, 0.28f}, "next_track", kPrimary, 28);
  Button& again = MenuButton(s, finish, "RestartTrack", {0.05f, 0.05f, 0.48f, 0.28f}, "menu_restart", kPrimary, 28);
  Button& toMenu = MenuButton(s, finish, "MainMenu", {0.52f, 0.05f, 0.95f, 0.28f}, "menu_main_menu", kSecondary, 28);
  next.gameObject().SetActive(false);
  again.gameObject().SetActive(false);
  task.nextTrackFinishPanel = next.gameObject();
  task.restartTrackFinishPanel = again.gameObject();
  // Both convert the run's points (the prize) into coins, then load the scene again:
  // a new track after a cup, the same one otherwise.
  for (Button* b : {&next, &again})
    b->onClick.AddListener([r = Ref<Restart>(p.restart)] {
      if (r) r->RestartGame();
    });
  toMenu.onClick.AddListener([m = Ref<MainMenu>(p.toMenu)] {
    if (m) m->GoToMainMenu();
  });
  buttons.insert(buttons.end(), {&next, &again, &toMenu});

  // The world: the run start switches this on in the race-track mode and the copy of
  // the resource builds the road; the player's car goes below it.
  SceneObject& creator = s.CreateObject("TestTrackCreator", nullptr, false);
  creator.AddComponent<createtesttrack>().trackGeneratorResourceName = kRaceTrackResource;
  p.startGame.testtrackCreator = creator;
  p.launcher.raceWorld = {creator, creator, nullptr, nullptr};  // the walls take no warning tint

  // The mode buttons: the race track shows its task in place of the track lists.
  auto show = [task = Ref<SceneObject>(taskObject), panel = Ref<SceneObject>(panel), loading = Ref<SceneObject>(loading),
               lists = menus.main.trafficTracks.root, drift = menus.main.driftTracks.root](GameMode mode) {
    const bool race = mode == GameMode::RaceTrack;
    SetActiveIfAlive(panel, race);
    SetActiveIfAlive(loading, race);
    SetActiveIfAlive(task, race);
    if (race) {
      SetActiveIfAlive(lists, false);
      SetActiveIfAlive(drift, false);
    }
  };
  if (Button* race = menus.main.raceTrackMode.get()) {
    race->gameObject().SetActive(true);
    race->onClick.AddListener([show, modes = Ref<SelectMode>(p.modes)] {
      if (modes) modes->SelectRaceTrackMode();
      show(GameMode::RaceTrack);
    });
    buttons.push_back(race);
  }
  for (Button* b : {menus.main.trafficMode.get(), menus.main.driftMode.get()})
    if (b) b->onClick.AddListener([show] { show(GameMode::Traffic); });
  if (raceStored) taskObject.SetActive(true);

  // Every button here clicks like the others.
  auto click = std::shared_ptr<const AudioClip>(MakeClickClip());
  for (Button* b : buttons) {
    auto& sound = b->gameObject().AddComponent<PlaySoundUI>();
    sound._audioClip = click;
    b->onClick.AddListener([ref = Ref<PlaySoundUI>(sound)] {
      if (ref) ref->OnPointerClick();
    });
  }
}

}  // namespace tv::scene
