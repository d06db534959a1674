// The lakeside track in the assembled game: its road pieces leapfrog ahead of a car
// that drives over them, each moved piece shows a fresh variant, the closed end
// follows the car, and the road steps back under the world's fixed sign.
#include <cmath>

#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "roads/LeapfrogRoad.h"
#include "roads/ObjectsToZero.h"
#include "roads/RoadPositionChange.h"
#include "scene/game/GameScene.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"
#include "traffic/CreateTraffic.h"
#include "traffic/trafic.h"

namespace tv {
namespace {

constexpr int kLakeside = 3;  // its index in the traffic track list

class LeapfrogWorldTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot));
  }
  void StartLakesideRun() {
    // A returning player: the first launch's bonus, consent and hint are behind them.
    for (const char* key : {"veryfirstlaunch", "GDPR_WINDOW_WAS_SHOWN", "FirstStart"}) prefs().SetInt(key, 1);
    prefs().SetInt("FirstStreetRacing", 3);
    prefs().SetInt("freeride", 1);  // a long drive, not a test of the lives
    prefs().SetInt("track", kLakeside);
    engine().LoadSceneNow();
    Step();
    scene().FindObjectOfType<scene::GameSceneLinks>(true)->modes->SelectTrafficMode();
    scene().FindObjectOfType<scene::GameSceneLinks>(true)->PressStart();
    Step(3);
    ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
    ASSERT_TRUE(selectedgamecar::obj && selectedgamecar::obj->selectedCar);
    mover = scene().FindObjectOfType<RoadPositionChange>();
    ASSERT_NE(mover, nullptr) << "the lakeside world is on";
    world = &mover->gameObject();
    pieces = world->GetComponentsInChildren<RoadPrefabLogic>();
  }
  SceneObject& car() { return *selectedgamecar::obj->selectedCar; }
  // The car's place along the road: z in the frame of the stretch the mover steps.
  float AlongRoad() { return car().transform().position().z - mover->targetObject->transform().position().z; }
  static int CountOn(const std::vector<Ref<SceneObject>>& objects) {
    int n = 0;
    for (const auto& o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
  }
  RoadTriggerLogic* LiveTrigger() {
    RoadTriggerLogic* live = nullptr;
    for (RoadTriggerLogic* t : world->GetComponentsInChildren<RoadTriggerLogic>(true))
      if (t->gameObject().activeInHierarchy()) {
        EXPECT_EQ(live, nullptr) << "one live trigger at a time";
        live = t;
      }
    return live;
  }

  bool autopilot = false;
  RoadPositionChange* mover = nullptr;
  SceneObject* world = nullptr;
  std::vector<RoadPrefabLogic*> pieces;
};

TEST_F(LeapfrogWorldTest, DrivingOnLeapfrogsThePiecesAndStepsTheRoadBackUnderTheSign) {
  StartLakesideRun();
  EXPECT_NE(world->GetComponent<ObjectsToZero>(), nullptr) << "recentred like every traffic world";
  ASSERT_EQ(pieces.size(), 3u);
  for (RoadPrefabLogic* p : pieces) {
    EXPECT_FALSE(p->enable) << "each piece chose its variant when the run began";
    EXPECT_EQ(CountOn(p->objects), 1);
    ASSERT_GE(p->objects.size(), 3u);
    for (const auto& v : p->objects) ASSERT_NE(v->GetComponent<ModuleLogic>(), nullptr) << v->name();
    ASSERT_TRUE(p->ml);
    EXPECT_EQ(CountOn(p->ml->objects), 1);
  }
  ASSERT_TRUE(mover->startPoint && mover->targetObject);
  EXPECT_GT(mover->distanceToChange, 0);
  EXPECT_LT(mover->distanceToChange, 1010) << "it steps before the recentring would";
  ASSERT_NE(CreateTraffic::obj, nullptr);
  EXPECT_FALSE(CreateTraffic::obj->slots().empty()) << "traffic drives here too";

  // Held at 45 m/s on the centre line, clear of the traffic in both lanes: over five pieces.
  RigidBody& body = *car().GetComponent<RigidBody>();
  constexpr float laneX = 0;
  int leaps = 0, steps = 0;
  float lastPositionZ = 0;
  for (int frame = 0; frame < 60 * 25 && leaps < 5; ++frame) {
    RoadTriggerLogic* live = LiveTrigger();
    ASSERT_NE(live, nullptr);
    const float prevZ = live->prevRoad->transform().position().z;
    const Vector3 p = car().transform().position();
    body.position({laneX, p.y, p.z});
    body.rotation(Quaternion::identity());
    body.velocity({0, body.velocity().y, 45});
    Step();
    if (mover->positionZ != lastPositionZ) {
      ++steps;
      lastPositionZ = mover->positionZ;
      EXPECT_LT(std::fabs(car().transform().position().z - mover->startPoint->transform().position().z), 5.0f)
          << "a step brings the car back to the start point";
    }
    if (live->gameObject().activeSelf()) continue;
    ++leaps;
    SCOPED_TRACE("leap " + std::to_string(leaps));
    const Vector3 moved = live->nextRoad->transform().position();
    EXPECT_NEAR(moved.z, prevZ + live->moveDistance, 1e-3) << "placed after the frontmost piece";
    EXPECT_FLOAT_EQ(moved.x, 0);
    EXPECT_FLOAT_EQ(moved.y, 0);
    EXPECT_GT(moved.z, car().transform().position().z + live->moveDistance) << "ahead of the car";
    EXPECT_TRUE(live->currentRoadStopLine->activeSelf()) << "the road now ends behind the car's piece";
    EXPECT_FALSE(live->nextRoadStopLine->activeSelf()) << "no wall in the road ahead";
    EXPECT_TRUE(live->nextRoadTrigger->activeSelf());
    ASSERT_TRUE(live->rpl);
    Step(2);
    EXPECT_FALSE(live->rpl->enable) << "the request is taken once";
    EXPECT_EQ(CountOn(live->rpl->objects), 1);
    ASSERT_TRUE(live->rpl->ml);
    EXPECT_FALSE(live->rpl->ml->enable);
    EXPECT_EQ(CountOn(live->rpl->ml->objects), 1);
    int closedEnds = 0;
    for (SceneObject* stop : {live->currentRoadStopLine.get(), live->nextRoadStopLine.get()})
      closedEnds += stop->activeSelf() ? 1 : 0;
    EXPECT_EQ(closedEnds, 1);
  }
  EXPECT_EQ(leaps, 5);
  EXPECT_GE(steps, 1) << "over 1000 m the road stepped back under the sign";
  EXPECT_LT(std::fabs(car().transform().position().z), mover->distanceToChange + 1) << "coordinates stay small";
  EXPECT_GT(AlongRoad(), 850.0f);
  EXPECT_GT(car().transform().position().y, 0.0f) << "on the tarmac all the way";
}

TEST_F(LeapfrogWorldTest, AReversingCarMeetsTheClosedEndBehindIt) {
  StartLakesideRun();
  SceneObject* closed = nullptr;
  for (RoadTriggerLogic* t : world->GetComponentsInChildren<RoadTriggerLogic>(true))
    if (t->currentRoadStopLine->activeInHierarchy()) closed = t->currentRoadStopLine.get();
  ASSERT_NE(closed, nullptr);
  const float end = closed->transform().position().z;
  EXPECT_LT(end, car().transform().position().z - 200) << "a whole piece behind the car";
  // 20 m short of the end, rolling back at 15 m/s: free, it would be 25 m beyond it.
  RigidBody& body = *car().GetComponent<RigidBody>();
  body.position({car().transform().position().x, car().transform().position().y, end + 20});
  body.velocity({0, 0, -15});
  RunFor(3.0f);
  EXPECT_GT(car().transform().position().z, end) << "held at the closed road";
  EXPECT_GT(car().transform().position().y, 0.0f);
}

TEST_F(LeapfrogWorldTest, TheAutopilotKeepsDrivingOverThePieces) {
  autopilot = true;
  StartLakesideRun();
  const Autopilot& pilot = *scene().FindObjectOfType<Autopilot>();
  const float start = AlongRoad();
  float lowest = car().transform().position().y;
  int recoveriesUnderWay = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Step();
    lowest = std::min(lowest, car().transform().position().y);
    // Its start from a standstill behind traffic is its own affair; from here on the
    // car is on its way over the pieces' seams.
    if (frame == 60 * 5) recoveriesUnderWay = pilot.recoveries;
  }
  EXPECT_GT(AlongRoad() - start, 450.0f) << "over two piece seams at least";
  EXPECT_GT(lowest, 0.3f) << "on the tarmac (0.54 m), never through a gap between pieces";
  EXPECT_EQ(pilot.recoveries, recoveriesUnderWay) << "once under way it never had to put the car back";
  EXPECT_GT(selectedgamecar::obj->distance, 0.0f);
  // Traffic drives on the pieces too: most slots are cruising at the end.
  ASSERT_NE(CreateTraffic::obj, nullptr);
  size_t cruising = 0;
  for (const Ref<trafic>& t : CreateTraffic::obj->slots()) cruising += t && t->currentspeed > 5 ? 1 : 0;
  EXPECT_GE(cruising * 2, CreateTraffic::obj->slots().size()) << cruising << " slots cruising";
}

}  // namespace
}  // namespace tv
