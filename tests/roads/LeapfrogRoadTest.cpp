// The leapfrog road: a piece's trigger sends the piece behind ahead and switches the
// stop lines; the piece then picks one variant, and that variant one of its own.
#include <set>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "roads/LeapfrogRoad.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Each piece is built in code: a RoadPrefabLogic on the piece, one child object per variant, and a
// ModuleLogic on each variant that holds its sub-variants.
class LeapfrogRoadTest : public test::EngineFixture {
 protected:
  void SetUp() override { InstallPhysics(engine()); }

  // A piece with `variants` variants of `subs` sub-variants each, every one switched on.
  RoadPrefabLogic& Piece(const std::string& name, int variants, int subs) {
    // Both levels start fully switched on, so CountOn gives the full number until a choice has
    // been made. That is how a piece that was never asked can be told from one that chose.
    SceneObject& piece = scene().CreateObject(name);
    auto& chooser = piece.AddComponent<RoadPrefabLogic>();
    for (int v = 0; v < variants; ++v) {
      SceneObject& variant = scene().CreateObject("V" + std::to_string(v), &piece.transform());
      auto& inner = variant.AddComponent<ModuleLogic>();
      for (int s = 0; s < subs; ++s) inner.objects.push_back(scene().CreateObject("S", &variant.transform()));
      chooser.objects.push_back(variant);
    }
    return chooser;
  }
  static int CountOn(const std::vector<Ref<SceneObject>>& objects) {
    int n = 0;
    for (const auto& o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(LeapfrogRoadTest, TheCarsTriggerSendsThePieceBehindAheadAndSwitchesTheStopLines) {
  RoadPrefabLogic& behind = Piece("Behind", 3, 2);
  RoadPrefabLogic& front = Piece("Front", 3, 2);
  behind.transform().position({4, 2, -200});  // x and y are not kept
  front.transform().position({0, 0, 200});
  SceneObject& current = scene().CreateObject("Current");
  // The stop lines and the next trigger start in the state opposite to the one expected after the
  // contact, so each check below sees a real switch.
  SceneObject& currentStop = scene().CreateObject("CurrentStop", &current.transform(), false);
  SceneObject& behindStop = scene().CreateObject("BehindStop", &behind.transform());
  SceneObject& nextTrigger = scene().CreateObject("NextTrigger", nullptr, false);
  SceneObject& t = scene().CreateObject("Trigger", &current.transform());
  t.AddComponent<BoxCollider>(Vector3{14, 10, 2}).isTrigger(true);
  auto& logic = t.AddComponent<RoadTriggerLogic>();
  logic.CarTag = "Player";
  logic.moveDistance = 200;
  logic.currentRoadStopLine = currentStop;
  logic.nextRoad = behind.gameObject();
  logic.nextRoadStopLine = behindStop;
  logic.prevRoad = front.gameObject();
  logic.nextRoadTrigger = nextTrigger;

  SceneObject& truck = scene().CreateObject("Truck");
  truck.tag("Car");
  // The contact is sent straight to the trigger, so neither box has to be driven into the other.
  // The frame after it gives a wrongly accepted tag the chance to show.
  t.SendTriggerEnter(truck.AddComponent<BoxCollider>());
  Step();
  EXPECT_FLOAT_EQ(behind.transform().position().z, -200) << "another tag fires nothing";
  EXPECT_TRUE(t.activeSelf());

  SceneObject& car = scene().CreateObject("Car");
  car.tag("Player");
  t.SendTriggerEnter(car.AddComponent<BoxCollider>());
  const Vector3 p = behind.transform().position();
  // 200, where the front piece stands, plus the moveDistance of 200 gives 400. The move is done
  // inside the contact itself: no frame has run since SendTriggerEnter.
  EXPECT_FLOAT_EQ(p.z, 400);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
  // The trigger keeps the chooser of the piece it moved and raises its enable flag. The flag is a
  // request that the piece answers in a later frame, so it is still up here.
  EXPECT_EQ(logic.rpl.get(), &behind);
  EXPECT_TRUE(behind.enable);
  EXPECT_TRUE(nextTrigger.activeSelf());
  EXPECT_TRUE(currentStop.activeSelf()) << "the road now ends behind the current piece";
  EXPECT_FALSE(behindStop.activeSelf()) << "no wall inside the road ahead";
  EXPECT_FALSE(t.activeSelf());

  Step(2);  // the moved piece chooses on the next frame, its variant then or on the one after
  // A lowered flag means that the request was served; left up, it would ask for a new choice.
  EXPECT_FALSE(behind.enable);
  EXPECT_EQ(CountOn(behind.objects), 1);
  ASSERT_TRUE(behind.ml);
  // random is the index of the chosen variant in objects, and ml is the ModuleLogic found on that
  // same variant. The inner choice below follows the same pattern one level down.
  EXPECT_EQ(&behind.ml->gameObject(), behind.objects[static_cast<size_t>(behind.random)].get());
  EXPECT_FALSE(behind.ml->enable);
  EXPECT_EQ(CountOn(behind.ml->objects), 1);
  EXPECT_TRUE(behind.ml->objects[static_cast<size_t>(behind.ml->random)]->activeSelf());
  EXPECT_EQ(CountOn(front.objects), 3) << "the piece ahead was not asked";
}

TEST_F(LeapfrogRoadTest, EachRequestChoosesOnceAndEveryVariantComesUp) {
  RoadPrefabLogic& piece = Piece("Piece", 3, 1);
  std::set<int> seen;
  // If the three variants are equally likely, the chance that a given one is missing from 60
  // rounds is (2/3)^60, about 3 in 10^11, so a missing number points to the choice and not to
  // luck.
  for (int i = 0; i < 60; ++i) {
    piece.enable = true;
    Step();
    const int chosen = piece.random;
    seen.insert(chosen);
    Step(3);  // no request: the choice stays
    EXPECT_EQ(piece.random, chosen);
    EXPECT_EQ(CountOn(piece.objects), 1);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(LeapfrogRoadTest, AVariantWithoutItsChooserIsShownAndWarned) {
  SceneObject& piece = scene().CreateObject("Piece");
  auto& chooser = piece.AddComponent<RoadPrefabLogic>();
  // The single variant has no ModuleLogic, so there is no second choice to hand on: ml stays
  // empty, and the variant is still shown.
  chooser.objects = {scene().CreateObject("Bare", &piece.transform())};
  chooser.enable = true;
  // The mark is taken right before the frame, so the count covers that frame's warnings and not
  // those of the setup.
  const uint64_t mark = Log::Mark();
  Step();
  EXPECT_TRUE(chooser.objects[0]->activeSelf());
  EXPECT_FALSE(chooser.ml);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace tv
