// The driver in the real player cars: the chosen figure seated with the car's arm
// length, its hands on the wheel's grips and following them as the wheel turns, the
// figure panel's arrows, and a car without hands getting no driver. The two-bone
// solver's cases first.
#include <gtest/gtest.h>

#include <cmath>

#include "car/PlayerCarReferences.h"
#include "car/driver/CharacterType.h"
#include "car/driver/TwoBoneIk.h"
#include "car/driver/hands.h"
#include "garage/CharacterSelect.h"
#include "garage/carselector.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "scene/garage/BuildGarage.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

// Runs the arm solver alone over a table of targets, then builds the real garage and checks the
// driver in the car on show. Garage() builds and wakes the garage, so it has to run before Refs or
// Deep look anything up, and a figure chosen through the preferences is stored before it. The
// hands follow the wheel frame by frame, so the tests step after a change before they measure.
TEST(TwoBoneIkTest, TheChainReachesBendsTowardsTheHintOrStretches) {
  const Vector3 root{0, 0, 0};
  // target | hint | reached
  struct Row { Vector3 target, hint; bool reached; } rows[] = {
      {{0, 0, 0.4f}, {0, 1, 0}, true},      // bent upwards
      {{0.3f, -0.2f, 0.2f}, {-1, 0, 0}, true},
      {{0, 0, 0.539f}, {0, 1, 0}, true},    // nearly straight
      {{0, 0, 2}, {0, 1, 0}, false},        // out of reach: stretched towards it
  };
  for (const Row& r : rows) {
    // The bones together reach 0.28 + 0.26 = 0.54, so the target at 0.539 is just within reach and
    // the one at 2 is not.
    const TwoBonePose p = SolveTwoBone(root, r.target, r.hint, 0.28f, 0.26f);
    EXPECT_EQ(p.reached, r.reached);
    EXPECT_NEAR((p.middle - root).magnitude(), 0.28f, 1e-4f) << "the upper bone keeps its length";
    EXPECT_NEAR((p.end - p.middle).magnitude(), 0.26f, 1e-4f) << "and the lower one";
    if (r.reached) {
      EXPECT_NEAR((p.end - r.target).magnitude(), 0, 1e-4f);
    } else {
      // Out of reach, the direction alone is checked: the dot product of two unit vectors is 1
      // when they agree. The root is at the origin, so the target is its own direction.
      EXPECT_NEAR(Vector3::Dot((p.end - root).normalized(), r.target.normalized()), 1, 1e-4f);
    }
  }
  const TwoBonePose up = SolveTwoBone(root, {0, 0, 0.4f}, {0, 1, 0}, 0.28f, 0.26f);
  // With the target 0.4 away, the elbow lies 0.2135 along the line and about 0.18 off it, well
  // over the 0.1 asked for.
  EXPECT_GT(up.middle.y, 0.1f) << "the elbow goes the hint's way";
}

class DriverTest : public EngineFixture {
 protected:
  void SetUp() override { InstallPhysics(engine()); }
  carselector& Garage() {
    garage_ = scene::BuildGarage(scene(), std::string(TREVOLANT_DATA_DIR) + "/cars");
    // Switched on only once the garage is fully built; the step after it gives the selected car
    // and its driver their first frame.
    garage_.selector->gameObject().SetActive(true);
    Step();
    return *garage_.selector;
  }
  // Looks the car up afresh at each call, since browsing replaces it. There is no null check, so a
  // car must already be selected.
  PlayerCarReferences& Refs(carselector& g) { return *g.selectedGameCar->GetComponent<PlayerCarReferences>(); }
  // Searches depth first: a child's whole subtree comes before its next sibling, and the first
  // match wins. The starting transform itself is not compared, and no match gives null.
  static Transform* Deep(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
      if (c->gameObject().name() == name) return c;
      if (Transform* f = Deep(*c, name)) return f;
    }
    return nullptr;
  }
  scene::Garage garage_;
};

TEST_F(DriverTest, TheChosenFigureSitsInTheCarWithItsHandsOnTheWheel) {
  carselector& g = Garage();
  PlayerCarReferences& refs = Refs(g);
  ASSERT_TRUE(refs.character) << "every player car gets a driver";
  auto* type = refs.character->GetComponent<CharacterType>();
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->male->gameObject().activeSelf()) << "CharacterType 0: the male figure";
  EXPECT_FALSE(type->female->gameObject().activeSelf());
  EXPECT_EQ(refs.character->transform().parent(), &refs.characterSpawnPosition->transform()) << "on the seat";
  EXPECT_FALSE(refs.gameCarCamera->GetComponent<Camera>()->DrawsLayer(Deep(refs.character->transform(), "Head")->gameObject().layer()))
      << "the driver's own view leaves the figure out";
  hands& driver = *type->male;
  EXPECT_TRUE(driver.characterMode);
  EXPECT_EQ(driver.steeringWheel, refs.hands->GetComponent<hands>()->steeringWheel) << "the car's targets were copied";
  // Gives the hands time to reach the grips before they are measured.
  RunFor(0.2f);
  Transform* hand = Deep(driver.gameObject().transform(), "LeftHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_LT((hand->position() - driver.leftIkTarget->transform().position()).magnitude(), 0.02f) << "on the grip";

  // Steering turns the wheel and the hands go with the grips.
  auto* car = g.selectedGameCar->GetComponent<vehicle::CarController>();
  // Copied by value before the steering changes, so it still holds the old place of the grip
  // afterwards.
  const Vector3 before = driver.rightIkTarget->transform().position();
  car->enabled(false);  // hold the steering where it is set
  car->steerInput = 1;
  Step(2);
  const Vector3 after = driver.rightIkTarget->transform().position();
  // Without this check, the hand test below would also pass on a wheel that never moved.
  EXPECT_GT((after - before).magnitude(), 0.1f) << "the wheel turned";
  Transform* right = Deep(driver.gameObject().transform(), "RightHand");
  EXPECT_LT((right->position() - after).magnitude(), 0.02f) << "and the right hand with it";
}

TEST_F(DriverTest, TheDriversViewHandsStayOnTheRimAsTheWheelTurns) {
  carselector& g = Garage();
  hands& view = *Refs(g).hands->GetComponent<hands>();
  ASSERT_FALSE(view.characterMode);
  ASSERT_TRUE(view.leftHandModel && view.rightHandModel && view.steeringWheel);
  auto* car = g.selectedGameCar->GetComponent<vehicle::CarController>();
  car->enabled(false);  // hold the steering where it is set
  // steering | turned
  for (float steer : {0.0f, 1.0f, -0.6f}) {
    car->steerInput = steer;
    Step();  // the hands follow in the same frame the wheel turns
    const Transform& wheel = view.steeringWheel->transform();
    for (const Ref<SceneObject>* model : {&view.leftHandModel, &view.rightHandModel}) {
      // In the wheel's own frame the rim is a circle in its x-z plane.
      const Vector3 local = wheel.InverseTransformPoint((*model)->transform().position());
      // In the wheel's frame the steering angle drops out, so one radius serves for each setting:
      // (0.18, 0, 0) and (0.127, 0, 0.127) are both about 0.18 from the axis.
      EXPECT_NEAR(std::sqrt(local.x * local.x + local.z * local.z), 0.18f, 0.015f) << "on the rim at steer " << steer;
      EXPECT_LT(std::fabs(local.y), 0.05f) << "in the wheel's plane at steer " << steer;
    }
  }
}

TEST_F(DriverTest, TheSecondFigureAndLongerArmsFollowTheChoiceAndTheCar) {
  // Stored before the garage is built, as the first driver is made from this choice.
  prefs().SetInt("CharacterType", 1);
  carselector& g = Garage();
  PlayerCarReferences& refs = Refs(g);
  // The driver is already seated by now, so a new arm length shows only after UpdateCharacter has
  // dressed the car again.
  refs.hands->GetComponent<hands>()->handsLength = HandsLength::LittleLong;
  g.UpdateCharacter();
  Step();
  auto* type = refs.character->GetComponent<CharacterType>();
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->female->gameObject().activeSelf()) << "CharacterType 1: the female figure";
  EXPECT_FALSE(type->male->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(type->female->armScale, type->femaleLittleLongHandsAvatar.armScale);
  // Keeps the comparison above from passing with two factors that are both left at 1.
  EXPECT_GT(type->female->armScale, 1);
  // arm length | factor
  EXPECT_FLOAT_EQ(CharacterType::ArmScaleFor(HandsLength::Default, {1.1f}, {1.2f}), 1);
  EXPECT_FLOAT_EQ(CharacterType::ArmScaleFor(HandsLength::Long, {1.1f}, {1.2f}), 1.2f);
}

TEST_F(DriverTest, TheFigurePanelSwitchesFiguresAndRedressesTheCar) {
  carselector& g = Garage();
  // Created inactive, so the text and both buttons are in place before the panel first wakes.
  SceneObject& panel = scene().CreateObject("DriverPanel", nullptr, false);
  auto& select = panel.AddComponent<CharacterSelect>();
  select.characterName = scene().CreateObject("Name").AddComponent<Text>();
  select.nextButton = scene().CreateObject("Next").AddComponent<Button>();
  select.prevButton = scene().CreateObject("Prev").AddComponent<Button>();
  panel.SetActive(true);
  // The text counts from 1 while the stored choice counts from 0: choice 0 reads 1/2 and choice 1
  // reads 2/2. Each end of the list switches off the arrow that would leave it.
  EXPECT_EQ(select.characterName->text, "1/2");
  EXPECT_TRUE(select.nextButton->interactable());
  EXPECT_FALSE(select.prevButton->interactable());
  EXPECT_FALSE(g.selectedGameCar->activeSelf()) << "the figure stands in the car's place";
  ASSERT_TRUE(select.character);
  select.NextCharacter();
  Step();
  EXPECT_EQ(prefs().GetInt("CharacterType"), 1);
  EXPECT_EQ(select.characterName->text, "2/2");
  EXPECT_FALSE(select.nextButton->interactable());
  EXPECT_TRUE(select.prevButton->interactable());
  // Fetched again after the switch, because the car now carries a different figure.
  auto* type = Refs(g).character->GetComponent<CharacterType>();
  EXPECT_TRUE(type->female->gameObject().activeSelf()) << "the car on show has the new driver";
  for (hands* h : select.character->GetComponentsInChildren<hands>(true)) EXPECT_FALSE(h->enabled()) << "the preview stands";
  // Closing the panel has to undo both of its effects: the car comes back and the preview figure
  // goes.
  panel.SetActive(false);
  Step();
  EXPECT_TRUE(g.selectedGameCar->activeSelf());
  EXPECT_FALSE(select.character);
}

TEST_F(DriverTest, ACarWithoutHandsGetsNoDriverAndLosesTheOldOne) {
  carselector& g = Garage();
  PlayerCarReferences& refs = Refs(g);
  // This handle turns false once its object is destroyed, which is how the last check sees the old
  // figure go.
  Ref<SceneObject> old = refs.character;
  ASSERT_TRUE(old);
  scene().Destroy(*refs.hands->GetComponent<hands>());
  // Lets the removal of the hands take effect before CreateCharacter looks for them.
  Step();
  refs.CreateCharacter();
  Step();
  EXPECT_FALSE(refs.character);
  EXPECT_FALSE(old) << "the previous figure is gone";
}

}  // namespace
}  // namespace tv::test
