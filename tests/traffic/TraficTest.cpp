// One traffic slot in a real physics world: the free-spot search, physics near the
// player, braking, lane changes (done and cancelled), respawns and hazard lights.
#include "TrafficFixture.h"

namespace tv {
namespace {

using test::kCarSize;
using test::Obstacle;

class TraficTest : public test::TrafficFixture {
 protected:
  float presenceLength() const { return kCarSize.z + 2 * test::kMargin; }
};

TEST_F(TraficTest, SpawnSearchStepsTowardThePlayerPastOccupiedSpots) {
  struct Case {
    bool reverse;
    float startZ;
    bool blocked;
    float expectedZ;  // in presence-box lengths from the start
  };
  for (Case c : {Case{false, 100, true, -2}, Case{true, 100, true, 2}, Case{false, 100, false, 0}}) {
    SceneObject* block = c.blocked ? &Obstacle(scene(), {6, 0, c.startZ}) : nullptr;
    trafic& t = Slot(6, c.startZ, c.reverse);
    Step();
    // One box is still in the way after a single step (the sweep reaches a full length either side).
    EXPECT_NEAR(t.z, c.startZ + c.expectedZ * presenceLength(), 1e-3) << c.reverse << c.blocked;
    EXPECT_NEAR(t.transform().localPosition().z, t.z, 0.5f);
    EXPECT_TRUE(t.currentPresenceCollider->enabled());
    scene().Destroy(t.gameObject());
    if (block) scene().Destroy(*block);
    Step();
  }
}

TEST_F(TraficTest, BodyRunsOnlyNearThePlayerOrWhenCrashed) {
  struct Case {
    float z;
    bool crashed;
    bool kinematic;
    uint32_t constraints;
  };
  for (Case c : {Case{20, false, true, Constraints::FreezeAll},
                 Case{5, false, false, Constraints::FreezePositionX | Constraints::FreezeRotationY},
                 Case{-14, false, false, Constraints::FreezePositionX | Constraints::FreezeRotationY},
                 Case{20, true, false, Constraints::None}}) {
    trafic& t = Slot(6, c.z, false, 0);
    Step();
    if (c.crashed) t.Crash();
    Step();
    ASSERT_TRUE(t.carRigidBody);
    EXPECT_EQ(t.carRigidBody->isKinematic(), c.kinematic) << c.z;
    EXPECT_EQ(t.carRigidBody->useGravity(), !c.kinematic) << c.z;
    EXPECT_EQ(t.carRigidBody->constraints(), c.constraints) << c.z;
    scene().Destroy(t.gameObject());
    Step();
  }
}

TEST_F(TraficTest, ACarSwitchingPhysicsOnAndOffNearThePlayerStaysOnItsSlot) {
  // A player keeping about 15 behind: the car's body runs every other frame. The body
  // must neither be carried off by its slot's motion left in it nor keep where it went.
  trafic& t = Slot(6, 40, false, 20);
  Step();
  for (int frame = 0; frame < 240; ++frame) {
    const float carZ = t.currentTrafficCarObject->transform().position().z;
    player->transform().position({0, 0.5f, carZ - (frame % 2 ? 14.5f : 15.5f)});
    Step();
  }
  const float slotZ = t.transform().position().z;
  EXPECT_NEAR(t.currentTrafficCarObject->transform().position().z, slotZ, 0.5f) << "the car runs ahead of its slot";
  EXPECT_GT(slotZ, 40 + 30) << "the slot drove on";
}

TEST_F(TraficTest, BrakesToAStopBehindAnObstacle) {
  player->transform().position({0, 0.5f, -100});
  SceneObject& wall = Obstacle(scene(), {6, 0, 40});
  trafic& t = Slot(6, 0);
  Step();
  t.currentspeed = 20;
  bool braked = false;
  for (int i = 0; i < 300; ++i) {
    Step();
    braked |= t.isBraking;
    ASSERT_LT(t.currentTrafficCarObject->transform().position().z + kCarSize.z * 0.5f,
              wall.transform().position().z - kCarSize.z * 0.5f)
        << "ran into the obstacle at frame " << i;
  }
  EXPECT_TRUE(braked);
  EXPECT_LT(t.currentspeed, 1.5f);
  EXPECT_TRUE(t.stopSignals->activeSelf());
  EXPECT_TRUE(t.hazardLightOn);
}

// A player's car standing in the lane, as after a crash, is braked for like a
// stopped traffic car: met from afar, turned across the lane, or stopping right in
// front of the car (a cut-in), so close that the look-ahead starts inside it.
TEST_F(TraficTest, BrakesBehindAStoppedPlayerAndNeverPushesIt) {
  struct Case {
    const char* what;
    float yaw;         // degrees the player's car stands turned
    float gap;         // m from the traffic car's front to the player's car once it stands; 0: 40 m ahead
    float startSpeed;
  };
  for (Case c : {Case{"ahead", 0, 0, 20}, Case{"across the lane", 80, 0, 20}, Case{"cut in", 0, 0.3f, 5}}) {
    SCOPED_TRACE(c.what);
    player->transform().SetPositionAndRotation({6, 0.5f, 400}, Quaternion::identity());
    trafic& t = Slot(6, 0);
    Step();
    const float front = t.currentTrafficCarObject->transform().position().z + kCarSize.z * 0.5f;
    const float playerZ = c.gap > 0 ? front + c.gap + 2 : 40;  // the player's box is 4 long
    player->transform().SetPositionAndRotation({6, 0.5f, playerZ}, Quaternion::Euler(0, c.yaw, 0));
    t.currentspeed = c.startSpeed;
    Step();
    const float playerBack = player->GetComponent<BoxCollider>()->bounds().min().z;
    float gap = 1e9f;
    for (int i = 0; i < 300; ++i) {
      Step();
      // The slot's place: the car's body could be held back by the player's while the slot drives on.
      gap = std::min(gap, playerBack - (t.transform().position().z + kCarSize.z * 0.5f));
    }
    EXPECT_LT(t.currentspeed, 1.5f) << "it stands behind the player";
    EXPECT_TRUE(t.hazardLightOn);
    EXPECT_GT(gap, 0) << "it drove into the player's car";
    scene().Destroy(t.gameObject());
    Step();
  }
}

TEST_F(TraficTest, AtRestItBlinksHazardsUntilPastATenthOfItsSpeed) {
  player->transform().position({0, 0.5f, -100});
  trafic& t = Slot(6, 0);
  Step();
  EXPECT_TRUE(t.hazardLightOn);
  Step(10);
  EXPECT_TRUE(t.hazardLightOn);  // 2 units/s is a tenth of 20, reached after 0.3 s
  RunFor(1);
  EXPECT_GT(t.currentspeed, 2);
  EXPECT_FALSE(t.hazardLightOn);
  EXPECT_FALSE(t.turnSignalLeft->activeSelf());
  EXPECT_FALSE(t.turnSignalRight->activeSelf());
}

class LaneChangeTest : public TraficTest {
 protected:
  trafic& Changer() {
    player->transform().position({0, 0.5f, -100});
    trafic& t = Slot(6, 0);
    t.probability = 1;  // always decides to change
    t.canTurnLeft = true;
    t.turnLeftX = 2;
    t.turnLeftSpeed = 30;
    Step();
    t.currentspeed = 20;
    return t;
  }
};

TEST_F(LaneChangeTest, CompletesOnceIntoAFreeLane) {
  trafic& t = Changer();
  Step();
  EXPECT_TRUE(t.isCheckRandom);
  EXPECT_TRUE(t.turnLeft);
  int framesSignalling = 0;
  while (t.turnLeft && framesSignalling < 1000) {
    Step();
    ++framesSignalling;
  }
  EXPECT_TRUE(t.turnedLeft);
  EXPECT_TRUE(t.isAdjanceLane);
  EXPECT_LE(t.x, 2.0f);
  EXPECT_GT(t.x, 1.9f);  // not snapped, but only one step past
  EXPECT_EQ(t.laneChangesCompleted(), 1);
  RunFor(3);
  EXPECT_FALSE(t.turnLeft);  // one change per respawn
  EXPECT_NEAR(t.currentspeed, 30, 1e-3);  // the new lane's speed
  EXPECT_NEAR(t.transform().localPosition().x, t.x, 1e-5);
}

TEST_F(LaneChangeTest, AnOccupiedLaneCancelsAfterOneStepAndNeverRetries) {
  // A long presence box fills the target lane beside the car all the way.
  SceneObject& blocker = scene().CreateObject("Blocker");
  blocker.layer(Layers::ColliderForTC);
  blocker.tag("TrafficPresence");
  blocker.transform().position({2, 0, 200});
  blocker.AddComponent<BoxCollider>(Vector3{1.8f, 1.4f, 500}, Vector3{0, 0.7f, 0}).isTrigger(true);
  trafic& t = Changer();
  float minX = t.x;
  bool cancelled = false;
  for (int i = 0; i < 60 * 6; ++i) {
    Step();
    minX = std::min(minX, t.x);
    if (!cancelled && t.isAdjanceLane) {
      cancelled = true;
      EXPECT_FALSE(t.turnLeft);
      EXPECT_FALSE(t.turnedLeft);
      EXPECT_FALSE(t.turnSignalLeft->activeSelf());
    }
    if (cancelled) {
      EXPECT_FALSE(t.turnLeft) << "tried again at frame " << i;
    }
  }
  EXPECT_TRUE(cancelled);
  // At most one step (dt × 20 / 10) toward the other lane.
  EXPECT_GE(minX, 6 - (1.0f / 60) * 2 - 1e-4f);
  EXPECT_NEAR(t.x, 6, 1e-3);
  EXPECT_FALSE(t.isCancellChangeLane);
  EXPECT_EQ(t.laneChangesCompleted(), 0);
}

TEST_F(TraficTest, RespawnsKeepSpeedAndTheDecisionOnlyWhenPutBehind) {
  struct Case {
    float startZ;
    float expectZ;
    bool keepsDecision;
  };
  // Run ahead past 550 → respawned 500 behind, decision kept; fallen behind → 500 ahead, cleared.
  for (Case c : {Case{600, -500, true}, Case{-600, 500, false}}) {
    trafic& t = Slot(6, c.startZ, false, 17);
    t.isCheckRandom = true;
    t.isAdjanceLane = true;
    t.currentspeed = 17;
    // Start shows the first car; the same frame's Update finds it out of range.
    Step();
    EXPECT_EQ(t.respawnCount(), 1) << c.startZ;
    EXPECT_NEAR(t.z, c.expectZ, 1e-3) << c.startZ;
    EXPECT_EQ(t.isCheckRandom, c.keepsDecision) << c.startZ;
    EXPECT_FALSE(t.isAdjanceLane);
    EXPECT_FLOAT_EQ(t.currentspeed, 17);
    EXPECT_TRUE(t.currentTrafficCarObject);
    // The first car is gone at the end of the frame: one car under the slot.
    EXPECT_EQ(t.transform().childCount(), 1);
    scene().Destroy(t.gameObject());
    Step();
  }
}

TEST_F(TraficTest, CrashedCarStopsWhereItIsAndBlinksBothIndicators) {
  player->transform().position({0, 0.5f, -100});
  trafic& t = Slot(6, 0);
  Step();
  t.currentspeed = 20;
  t.Crash();
  const float z0 = t.z;
  bool leftLit = false, rightLit = false;
  for (int i = 0; i < 60; ++i) {  // the second blink step (0.6 s) lights both
    Step();
    leftLit |= t.turnSignalLeft->activeSelf();
    rightLit |= t.turnSignalRight->activeSelf();
  }
  EXPECT_TRUE(leftLit);
  EXPECT_TRUE(rightLit);
  EXPECT_FLOAT_EQ(t.z, z0);
  EXPECT_FLOAT_EQ(t.currentspeed, 0);
}

TEST_F(TraficTest, OncomingCarDrivesTowardMinusZ) {
  player->transform().position({0, 0.5f, 300});
  trafic& t = Slot(-6, 0, true);
  Step();
  t.currentspeed = 10;
  const float z0 = t.z;
  Step(60);
  EXPECT_LT(t.z, z0 - 9);
  EXPECT_LT(t.transform().forward().z, -0.99f);
}

}  // namespace
}  // namespace tv
