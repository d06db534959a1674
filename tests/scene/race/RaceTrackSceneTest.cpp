// The race-track mode in the whole game scene, headless: the menu's track task, the
// generated road with its progress, the car's wait at the start, the countdown and
// the finish with its cup.
#include <cmath>

#include "flow/GameStart.h"
#include "flow/PauseFlow.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Vector3Array.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderers.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/Drivetrain.h"
#include "roads/racetrack/CreateTrackTask.h"
#include "roads/racetrack/ForeverPlayer.h"
#include "roads/racetrack/SetPointsCustomPath.h"
#include "roads/racetrack/TrackIfStart.h"
#include "roads/racetrack/TrackLabels.h"
#include "roads/racetrack/TrackRules.h"
#include "scene/game/GameScene.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

// Drives the whole game scene by button presses and frame steps, then checks what the race-track
// mode leaves in the preferences, the UI texts and the static state of the track classes. SetUp
// loads a scene for each test. A race test presses the mode button, starts the run, steps until
// LevelGenerator reports ready and reads the results. That order matters: the menu press fills
// CreateTrackTask's static track, and the road is then generated to that track's length. Objects
// are found by name, so renaming one in the scene breaks the tests that look it up.
class RaceTrackSceneTest : public test::EngineFixture {
 protected:
  // The builder has to be set before LoadSceneNow, which needs it to fill the scene; the closing
  // Step gives the new scene its first frame before a test looks at it.
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step();
  }
  // The first object of that name, active or not, anywhere in the scene.
  SceneObject* Find(const std::string& name) {
    // An explicit stack walks the tree depth first. It is taken from its end, so the last root and
    // the last child are visited first, and of two objects with one name the one met first in that
    // order is returned.
    std::vector<Transform*> open;
    for (SceneObject* r : scene().roots()) open.push_back(&r->transform());
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().name() == name) return &t->gameObject();
      for (Transform* c : t->children()) open.push_back(c);
    }
    return nullptr;
  }
  Button& Press(const std::string& name) {
    SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    // The click handlers are invoked directly, with no pointer event, so a test can check their
    // effects on the next line without stepping a frame.
    if (b) b->onClick.Invoke();
    return *b;
  }
  // Inactive children are searched too, so a text can still be read after its panel is hidden, as
  // with the loading panel's "100%". A missing parent or child gives "?", which fails a comparison
  // with the expected text.
  std::string TextOf(const std::string& parent, const std::string& child) {
    SceneObject* p = Find(parent);
    if (!p) return "?";
    for (Text* t : p->GetComponentsInChildren<Text>(true))
      if (t->gameObject().name() == child) return t->text;
    return "?";
  }
  // Null while there is no selectedgamecar or it holds no car, which is why callers check it
  // before use.
  SceneObject* car() { return selectedgamecar::obj ? selectedgamecar::obj->selectedCar.get() : nullptr; }
  // Race button, start, then frames until the road is ready.
  int StartAndWaitForTheRoad() {
    Press("RaceTrackMode");
    scene().FindObjectOfType<scene::GameSceneLinks>()->PressStart();
    int frames = 0;
    // The limit of 600 frames ends the wait if the road never gets ready. The instance is read
    // again on each turn because the generator may not exist yet in the first frames.
    while (frames < 600 && !(LevelGenerator::instance && LevelGenerator::instance->ready)) {
      Step();
      ++frames;
    }
    // Two more frames let the scene react to the ready road, so that the run is open when this
    // returns.
    Step(2);
    return frames;
  }
};

TEST_F(RaceTrackSceneTest, TheMenuShowsANewTracksTaskAndStoresItWithoutItsEnds) {
  Press("RaceTrackMode");
  EXPECT_EQ(prefs().GetInt("gameMode"), 1);
  SceneObject* panel = Find("TrackTaskPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  const size_t n = CreateTrackTask::splinePointsStatic.size();
  // The count includes the two ends, so a new track of 16 points is stored as 14.
  EXPECT_TRUE(n == 16 || n == 24 || n == 32 || n == 40) << n;
  EXPECT_EQ(prefs().GetInt("TestTrackCreated"), 1);
  EXPECT_EQ(GetVector3Array(prefs(), "TrackPoints").size(), n - 2);
  EXPECT_EQ(TextOf("TrackTaskPanel", "Length"), std::to_string(static_cast<int>(CreateTrackTask::lengthStatic)) + "m");
  const float task = prefs().GetFloat("TrackTimeTask");
  EXPECT_GT(task, 30);
  EXPECT_GT(prefs().GetInt("TrackPrize"), 0) << "the selected car's power sets the prize";
  EXPECT_EQ(TextOf("Gold", "Time").size(), 5u);

  // The new-track button makes another; the same button press restores nothing.
  const std::vector<SplinePoint> first = CreateTrackTask::splinePointsStatic;
  // The list in first is a copy, because this press replaces the content of the static one.
  Press("NewTrack");
  EXPECT_NE(CreateTrackTask::splinePointsStatic.front().position, first.front().position);

  // A second visit restores the stored track with its two ends left out.
  const float length = CreateTrackTask::lengthStatic;
  // Noted before the mode is left, since the next visit overwrites the static list: 16 points made
  // come back as 14.
  const size_t made = CreateTrackTask::splinePointsStatic.size();
  Press("TrafficMode");
  EXPECT_FALSE(panel->activeInHierarchy());
  Press("RaceTrackMode");
  EXPECT_EQ(CreateTrackTask::splinePointsStatic.size(), made - 2);
  // The length is stored by itself and not measured again, so it stays that of the full track
  // although two points are gone.
  EXPECT_EQ(CreateTrackTask::lengthStatic, length);
  // Its task is worked out anew for the points it has now.
  const float power = carselector::obj->selectedGameCar->GetComponentInChildren<vehicle::Drivetrain>(true)->maxPower;
  // The expected time uses the restored count and the turning of the restored points, while the
  // prize below depends on the unchanged length and the car's power.
  EXPECT_NEAR(prefs().GetFloat("TrackTimeTask"),
              racetrack::TimeTask(static_cast<int>(made - 2), racetrack::TurningDegrees(CreateTrackTask::splinePointsStatic),
                                  100, CreateTrackTask::weatherStatic == 1, power),
              1e-3f);
  EXPECT_EQ(prefs().GetInt("TrackPrize"), racetrack::Prize(length, power));
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 0u);
}

TEST_F(RaceTrackSceneTest, TheRoadIsBuiltOverManyFramesWhileTheCarWaitsThenTheRunOpens) {
  // The marker wears the selected car's paint × 0.7; a repaint before the start reaches the run's.
  prefs().SetFloat("0rc", 1);
  prefs().SetFloat("0gc", 0.5f);
  Press("RaceTrackMode");
  // Looks the marker up anew on each call, so the check after the start reads the marker that
  // exists then and not one kept from the menu.
  auto marker = [&] { return Find("CarMarker")->GetComponent<MeshRenderer>()->material()->color(); };
  EXPECT_NEAR(marker().r, 0.7f, 1e-5f);
  // 0.5 × 0.7 = 0.35; red is 1 × 0.7.
  EXPECT_NEAR(marker().g, 0.35f, 1e-5f);
  EXPECT_NEAR(marker().b, 0.7f, 1e-5f) << "an unset channel reads 1";
  // Set after the menu's marker was read, so only a marker coloured again for the run can show 0 ×
  // 0.7 = 0 at the end.
  prefs().SetFloat("0bc", 0);
  scene().FindObjectOfType<scene::GameSceneLinks>()->PressStart();
  Step(2);
  ASSERT_TRUE(LevelGenerator::instance);
  LevelGenerator& road = *LevelGenerator::instance;
  // The length is cut to whole metres and divided as an integer: 2015.8 m gives 2015 / 20 = 100
  // segments.
  EXPECT_EQ(road.finiteSegmentsCount, static_cast<int>(CreateTrackTask::lengthStatic) / 20);
  SceneObject* loading = Find("TrackLoading");
  ASSERT_NE(loading, nullptr);
  // Starts below zero so that a first progress of 0 passes; later frames may repeat a value but
  // not fall back.
  float last = -1;
  int frames = 0;
  while (!road.ready && frames < 600) {
    EXPECT_TRUE(loading->activeInHierarchy());
    EXPECT_FALSE(GameStart::obj->gameIcons->activeSelf()) << "held back until the road is ready";
    EXPECT_GE(road.generationProgress, last);
    last = road.generationProgress;
    // The car may not be there in the first frames, so its speed is checked only once it exists.
    if (car()) {
      EXPECT_LT(car()->GetComponent<RigidBody>()->velocity().magnitude(), 1.0f) << "the car waits";
    }
    Step();
    ++frames;
  }
  // The loop also ends at its frame limit, so this tells a finished road from a wait that ran out.
  ASSERT_TRUE(road.ready);
  EXPECT_GT(frames, 10) << "spread over frames";
  EXPECT_EQ(road.segmentsBuilt(), road.finiteSegmentsCount);
  Step(2);
  EXPECT_EQ(TextOf("TrackLoading", "Progress"), "100%");
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(GameStart::obj->gameIcons->activeSelf());
  EXPECT_TRUE(Find("TrackHud")->activeInHierarchy());
  EXPECT_TRUE(ForeverPlayer::once);
  ASSERT_NE(car(), nullptr);
  EXPECT_LT((car()->transform().position() - road.Evaluate(0).position).magnitude(), 4.0f) << "on the start";
  EXPECT_EQ(DistanceUITrack::TrackUIDistance, "0%") << "just behind the line";
  // The countdown runs from 1.5 × the task.
  const float task = prefs().GetFloat("TrackTimeTask");
  // With a task of 60 s the countdown starts at 90 s. It must already have moved below that, but
  // by less than a second, so the time spent building the road is not charged to the player.
  EXPECT_LT(CreateTrackTask::obj->trackTimer, 1.5f * task);
  EXPECT_GT(CreateTrackTask::obj->trackTimer, 1.5f * task - 1);
  EXPECT_TRUE(CreateTrackTask::obj->timeGold->activeSelf());
  EXPECT_NEAR(marker().b, 0, 1e-5f);
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 0u);
}

TEST_F(RaceTrackSceneTest, CrossingTheLineAfterMoreThanHalfALapPaysTheCupAsTheRunsPoints) {
  StartAndWaitForTheRoad();
  ASSERT_NE(car(), nullptr);
  LevelGenerator& road = *LevelGenerator::instance;
  RigidBody& body = *car()->GetComponent<RigidBody>();
  // Puts the car at the same place before the line each time, so the two crossings differ only in
  // the distance driven so far.
  auto driveOver = [&] {
    // From 20 m before the line, across it at a steady 20 m/s.
    const SplineSample from = road.Evaluate(1 - 20 / road.spline().length());
    // Evaluate takes a share of the whole spline: on a 2000 m track, 20 m before the end is 1 - 20
    // / 2000 = 0.99. The car is set 0.8 above the road's own height.
    body.position(from.position + Vector3{0, 0.8f, 0});
    body.rotation(from.rotation());
    for (int i = 0; i < 90; ++i) {
      // The speed is set again before each step so that physics cannot slow the car. The direction
      // is that of the starting sample throughout, so the path is a straight line.
      body.velocity(road.Evaluate(from.percent).forward * 20);
      Step();
    }
  };
  selectedgamecar& run = *selectedgamecar::obj;
  run.distance = run.distanceGlobal = 100;  // right after the start: the line does nothing
  driveOver();
  EXPECT_FALSE(TrackIfStart::finish);

  // A pause on the way converts the points into coins; the lap's progress stays.
  run.distance = run.distanceGlobal = static_cast<float>(road.spline().length());
  scene::GameSceneLinks& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.pause->PauseGame();
  // The pause empties distance, yet the crossing below still finishes, so the lap cannot be judged
  // by this field alone.
  EXPECT_EQ(run.distance, 0);
  scene().FindObjectOfType<Resume>()->ResumeGame();
  // Three quarters of the lap should read about 75%; only the first digit is compared, which
  // leaves room for rounding and for movement in the two frames.
  body.position(road.Evaluate(0.75).position + Vector3{0, 0.8f, 0});
  Step(2);
  EXPECT_EQ(DistanceUITrack::TrackUIDistance.substr(0, 1), "7") << "not 0% after the pause";
  driveOver();
  ASSERT_TRUE(TrackIfStart::finish);
  const int prize = prefs().GetInt("TrackPrize");
  EXPECT_EQ(selectedgamecar::obj->distance, static_cast<float>(prize)) << "gold: the prize replaces the points";
  EXPECT_TRUE(Find("TrackFinish")->activeSelf());
  EXPECT_TRUE(Find("GoldCup")->activeSelf());
  EXPECT_TRUE(Find("NextTrack")->activeSelf());
  EXPECT_EQ(TextOf("TrackFinish", "Points"), std::to_string(prize));
  EXPECT_EQ(prefs().GetInt("TestTrackCreated"), 0) << "the next visit makes a new track";
  EXPECT_FALSE(GameStart::obj->gameHud->activeSelf());
  EXPECT_EQ(DistanceUITrack::TrackUIDistance, "100%");
  EXPECT_FLOAT_EQ(time().timeScale, 0.2f) << "the car coasts past the line in slow motion";
  const float frozen = CreateTrackTask::obj->trackTimer;
  // Thirty frames would change a running countdown even in slow motion, so an equal value shows
  // that it stands still.
  Step(30);
  EXPECT_EQ(CreateTrackTask::obj->trackTimer, frozen) << "the countdown stops";

  // Next track converts the prize into coins and goes straight into a run on a new track.
  const int coins = prefs().GetInt("lanefarer_record");
  const Vector3 oldStart = CreateTrackTask::splinePointsStatic[1].position;
  Press("NextTrack");
  Step(3);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), coins + prize);
  EXPECT_EQ(prefs().GetInt("TestTrackCreated"), 1);
  EXPECT_NE(CreateTrackTask::splinePointsStatic[1].position, oldStart);
  EXPECT_FALSE(TrackIfStart::finish);
  EXPECT_FLOAT_EQ(time().timeScale, 1);
  // The generator is read through its static pointer here, because the reference called road
  // belongs to the run that has just been left.
  for (int i = 0; i < 600 && !(LevelGenerator::instance && LevelGenerator::instance->ready); ++i) Step();
  ASSERT_TRUE(LevelGenerator::instance && LevelGenerator::instance->ready);
  Step(2);
  EXPECT_TRUE(ForeverPlayer::once) << "the car is on the new start";
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 0u);
}

TEST_F(RaceTrackSceneTest, TheTracksWeatherPicksItsLookRainAndSound) {
  // Rain comes first so that the dry pass also shows that no rain sound, particles or road
  // sequence is carried over from the run before.
  for (int weather : {1, 0}) {
    SCOPED_TRACE(weather ? "rain" : "dry");
    Press("RaceTrackMode");
    // Has to stand between the mode press, which rolls the weather, and the start, which uses it.
    CreateTrackTask::weatherStatic = weather;  // the menu's roll, made certain
    scene().FindObjectOfType<scene::GameSceneLinks>()->PressStart();
    Step(3);
    SetPointsCustomPath* path = scene().FindObjectOfType<SetPointsCustomPath>();
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(path->rainAudioSource && path->dryAudioSource);
    EXPECT_EQ(path->rainAudioSource->isPlaying(), weather == 1);
    EXPECT_EQ(path->dryAudioSource->isPlaying(), weather == 0);
    EXPECT_EQ(path->rainParticle->activeSelf(), weather == 1);
    EXPECT_EQ(LevelGenerator::instance->sequences[1].enabled, weather == 1);
    EXPECT_EQ(TextOf("TrackLoading", "Weather").empty(), weather == 0);
    // Back to the menu, since the next pass begins with its mode button.
    scene().FindObjectOfType<MainMenu>()->GoToMainMenu();
    Step(2);
  }
}

TEST_F(RaceTrackSceneTest, TheStartTimeSliderShowsAndStoresTheTimeOfDay) {
  // "gametime" 450 on a 15-minute day: 12:00 with the slider half way.
  SceneObject* root = Find("TimeOfDay");
  ASSERT_NE(root, nullptr);
  Slider* slider = root->GetComponentInChildren<Slider>(true);
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(TextOf("TimeOfDay", "Clock"), "12:00");
  slider->value(0.25f);
  // 0.25 × 900 = 225 seconds, and a quarter of 24 hours is 06:00.
  EXPECT_FLOAT_EQ(prefs().GetFloat("gametime"), 225);
  EXPECT_EQ(TextOf("TimeOfDay", "Clock"), "06:00");
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

// A stored track no road can be built along must not leave every later visit with none.
TEST_F(RaceTrackSceneTest, AStoredTrackThatCannotBeBuiltIsMadeAnew) {
  std::vector<Vector3> far;
  // The values run from 1e30 to 2e31, which a float still holds as finite and distinct numbers, so
  // this case meets the range check and not the one for identical points.
  for (int i = 0; i < 20; ++i) far.push_back({1e30f * static_cast<float>(i + 1), 0, 0});
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    float length;
    const char* why;
  };
  // Each case spoils one thing: the first two have a plausible length, and the last has four
  // usable points with only the length broken.
  const Case cases[] = {
      {"20 identical points", std::vector<Vector3>(20, Vector3{5, 0, 5}), 2000, "lie on each other"},
      {"coordinates of 1e30", far, 2000, "is not within"},
      {"a length that is not a number", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, std::nanf(""), "its length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves the race mode first, so that the press below counts as a new visit that reads the
    // stored track.
    Press("TrafficMode");
    ASSERT_TRUE(SetVector3Array(prefs(), "TrackPoints", c.points));
    prefs().SetFloat("TrackLength", c.length);
    // Marks a track as stored; with 0 the menu would make a new one and never read the bad points.
    prefs().SetInt("TestTrackCreated", 1);
    const uint64_t mark = Log::Mark();
    Press("RaceTrackMode");
    EXPECT_TRUE(Log::ContainsSince(mark, "the stored track cannot be built"));
    EXPECT_TRUE(Log::ContainsSince(mark, c.why));
    const size_t n = CreateTrackTask::splinePointsStatic.size();
    EXPECT_TRUE(n == 16 || n == 24 || n == 32 || n == 40) << n;
    // A new track stores 14, 22, 30 or 38 points, so neither the 20 nor the 4 bad ones could pass
    // for it.
    EXPECT_EQ(GetVector3Array(prefs(), "TrackPoints").size(), n - 2) << "the new track is stored in its place";
  }
  // And it is driven: the road is built.
  StartAndWaitForTheRoad();
  ASSERT_TRUE(LevelGenerator::instance);
  EXPECT_TRUE(LevelGenerator::instance->ready);
}

}  // namespace
}  // namespace tv
