// Pointer events reach the topmost raycast target (or its nearest ancestor with a
// handler); canvas groups and disabled controls change who hears them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace tv {
namespace {

// Writes every event it hears as "<name>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Keeps a reference to the list, which has to outlive the recorder. The recorders of a test
  // share one list, so it shows the order of events across elements.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(PointerEvent& e) override { Note("click", e); }
  void OnPointerEnter(PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(PointerEvent& e) override { Note("exit", e); }
  void OnBeginDrag(PointerEvent& e) override { Note("begindrag", e); }
  void OnDrag(PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(PointerEvent& e) override { Note("enddrag", e); }

 private:
  void Note(const char* what, const PointerEvent& e) {
    // Mouse events carry no suffix, a finger adds its id: a.down for the mouse, a.down#3 for
    // finger 3.
    log_.push_back(gameObject().name() + "." + what + (e.pointerId == kMousePointerId ? "" : "#" + std::to_string(e.pointerId)));
  }
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

class EventRoutingTest : public test::UiTestScene {
 protected:
  // The Image gives the pointer something to hit and the Recorder hears it.
  Recorder& Target(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = Element(name, r, parent);
    o.AddComponent<Image>();
    return o.AddComponent<Recorder>(log);
  }
  Log log;
};

TEST_F(EventRoutingTest, TheTopmostElementTakesThePressAndOnlyIt) {
  Target("back", Rect(0, 0, 200, 200));
  Target("front", Rect(50, 50, 50, 50));
  Down({60, 60});
  Up({60, 60});
  EXPECT_EQ(log, (Log{"front.enter", "front.down", "front.up", "front.click"}));
  log.clear();
  Click({10, 10});  // only the back element is there
  // The mouse was still over front after its release, so front.exit arrives with this later click.
  // A lifted finger gets its exit at once, as the two-finger test shows.
  EXPECT_EQ(log, (Log{"front.exit", "back.enter", "back.down", "back.up", "back.click"}));
}

TEST_F(EventRoutingTest, ALabelInsideAControlPassesTheEventToTheControl) {
  SceneObject& button = Target("button", Rect(100, 100, 100, 40)).gameObject();
  SceneObject& label = Element("label", Rect(0, 0, 100, 40), &button);
  // The label lies on top and is hit first, but it has no handler, so the event climbs to the
  // button, which hears it once.
  label.AddComponent<Text>().raycastTarget = true;  // even a label that catches pointers
  Click({150, 120});
  EXPECT_EQ(log, (Log{"button.enter", "button.down", "button.up", "button.click"}));
}

TEST_F(EventRoutingTest, AGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
  Target("back", Rect(0, 0, 200, 200));
  SceneObject& panel = Element("panel", Rect(0, 0, 200, 200));
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Target("front", Rect(0, 0, 100, 100), &panel);
  group.blocksRaycasts = false;
  Click({50, 50});
  EXPECT_EQ(log, (Log{"back.enter", "back.down", "back.up", "back.click"}));
  log.clear();
  // The change counts from the next event on; back.exit comes first because the mouse was resting
  // there.
  group.blocksRaycasts = true;
  Click({50, 50});
  EXPECT_EQ(log, (Log{"back.exit", "front.enter", "front.down", "front.up", "front.click"}));
}

TEST_F(EventRoutingTest, InactiveElementsAndAHigherCanvasDecideTheHit) {
  Recorder& a = Target("a", Rect(0, 0, 100, 100));
  // A second canvas drawn later (higher sorting order) covers the first.
  SceneObject& top = scene().CreateObject("top canvas");
  top.AddComponent<RectTransform>();
  top.AddComponent<Canvas>().sortingOrder = 5;
  Target("b", Rect(0, 0, 100, 100), &top);
  canvas->sortingOrder = 1;
  Click({10, 10});
  EXPECT_EQ(log.at(1), "b.down");
  log.clear();
  top.SetActive(false);
  Click({10, 10});
  // No b.exit is heard, although b was under the mouse when its canvas was switched off.
  EXPECT_EQ(log, (Log{"a.enter", "a.down", "a.up", "a.click"}));
  (void)a;
}

TEST_F(EventRoutingTest, UpGoesToWhatWasPressedAndAClickNeedsTheReleaseOverIt) {
  Target("a", Rect(0, 0, 100, 100));
  Target("b", Rect(200, 0, 100, 100));
  Down({50, 50});
  Move({250, 50});
  Up({250, 50});
  // One move of 200 px does the hover first and the drag after it, and the release gives the up
  // before the end of the drag. b hears an enter and nothing more.
  EXPECT_EQ(log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "a.begindrag", "a.drag", "a.up", "a.enddrag"}))
      << "the up and the drag stay with the pressed element; no click away from it";
}

TEST_F(EventRoutingTest, DragsBeginPastTheThresholdAndEndOnRelease) {
  Target("a", Rect(0, 0, 300, 100));
  Down({50, 50});
  Move({55, 50});  // 5 px: not yet a drag
  Move({80, 50});
  Move({90, 50});
  Up({90, 50});
  // The move to 80 is 30 px from the press and gives both begindrag and the first drag; the move
  // to 90 gives a plain drag. A drag released over its own element still counts as a click.
  EXPECT_EQ(log, (Log{"a.enter", "a.down", "a.begindrag", "a.drag", "a.drag", "a.up", "a.click", "a.enddrag"}));
}

TEST_F(EventRoutingTest, TwoFingersArePressedAndReleasedApart) {
  Target("left", Rect(0, 0, 100, 100));
  Target("right", Rect(300, 0, 100, 100));
  Down({50, 50}, 0);
  Down({350, 50}, 1);
  // Each finger has its own pressed element, so lifting finger 0 leaves the press of finger 1
  // standing.
  Up({50, 50}, 0);
  Up({350, 50}, 1);
  EXPECT_EQ(log, (Log{"left.enter#0", "left.down#0", "right.enter#1", "right.down#1", "left.up#0", "left.click#0",
                      "left.exit#0", "right.up#1", "right.click#1", "right.exit#1"}));
}

TEST_F(EventRoutingTest, ATapWithinOneFrameStillClicks) {
  Target("a", Rect(0, 0, 100, 100));
  input().QueuePointerDown(3, {10, 10});
  // Reading the finger's state once a frame would miss this tap, as it is up again by then; each
  // queued event has to be handled in turn.
  input().QueuePointerUp(3, {10, 10});
  Step();
  EXPECT_EQ(log, (Log{"a.enter#3", "a.down#3", "a.up#3", "a.click#3", "a.exit#3"}));
}

// Quick taps whose events share a frame: each one clicks, whether the next press comes
// in the frame of the lift (a finger given the freed id, or the mouse) or a whole second
// tap fits in one frame.
TEST_F(EventRoutingTest, EveryQuickTapClicksEvenWhenTapsShareAFrame) {
  struct Case {
    const char* name;
    int id;
    // {true}, {false, true}, {false} is a press, then a lift and a new press in one frame, then a
    // lift: two clicks over three frames.
    std::vector<std::vector<bool>> frames;  // per frame, in order: true down, false up
  };
  const Case cases[] = {
      {"pressed again in the frame of the lift", 0, {{true}, {false, true}, {false}}},
      {"the mouse pressed again in the frame of the lift", kMousePointerId, {{true}, {false, true}, {false}}},
      {"two whole taps in one frame", 0, {{true, false, true, false}}},
  };
  float x = 0;
  // Declared outside the loop because the buttons of earlier cases stay in the scene with
  // listeners that refer to it.
  int clicks = 0;
  for (const Case& c : cases) {
    clicks = 0;
    ElementWith<Button>(c.name, Rect(x, 0, 100, 100)).onClick.AddListener([&] { ++clicks; });
    const Vector2 at{x + 10, 10};
    for (const std::vector<bool>& frame : c.frames) {
      for (bool down : frame) down ? input().QueuePointerDown(c.id, at) : input().QueuePointerUp(c.id, at);
      Step();
    }
    // Two idle frames give a late or doubled click the chance to show.
    Step(2);
    EXPECT_EQ(clicks, 2) << c.name;
    // Moves the next button clear of the one before, so a press reaches one button.
    x += 200;
  }
}

class ButtonTest : public test::UiTestScene {};

TEST_F(ButtonTest, AClickFiresOnceAndOnlyWhenReleasedInside) {
  Button& b = ElementWith<Button>("button", Rect(100, 100, 100, 40));
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  Click({150, 120});
  EXPECT_EQ(clicks, 1);
  Step(3);
  EXPECT_EQ(clicks, 1) << "held frames and later frames add nothing";
  Down({150, 120});
  // There is no separate Move in between: the position given with the release decides.
  Up({400, 400});
  EXPECT_EQ(clicks, 1) << "released outside";
  Click({150, 120}, 0);
  EXPECT_EQ(clicks, 2) << "a finger clicks like the mouse";
}

TEST_F(ButtonTest, ADisabledButtonOrAGroupThatIsNotInteractableDoesNotClick) {
  SceneObject& panel = Element("panel", Rect(0, 0, 800, 600));
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Button& b = ElementWith<Button>("button", Rect(100, 100, 100, 40), &panel);
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  b.interactable(false);
  Click({150, 120});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.currentState(), SelectionState::Disabled);
  b.interactable(true);
  // The button itself is enabled again here, so it is the group alone that stops the click: both
  // have to allow it.
  group.interactable = false;
  Click({150, 120});
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Click({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedForEachState) {
  Button& b = ElementWith<Button>("button", Rect(100, 100, 100, 40));
  Image& img = *b.GetComponent<Image>();
  // Three colours that differ from each other, so that a tint can be traced to its state.
  b.colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
  b.colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
  b.colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
  input().QueueMouseMove({150, 120});
  Step();
  EXPECT_EQ(img.tint, b.colors.highlightedColor);
  Down({150, 120});
  EXPECT_EQ(img.tint, b.colors.pressedColor);
  Move({400, 400});
  EXPECT_EQ(img.tint, b.colors.selectedColor) << "pressed but no longer over it: selected by the press";
  Up({400, 400});
  b.interactable(false);
  Step();
  EXPECT_EQ(img.tint, b.colors.disabledColor);
}

}  // namespace
}  // namespace tv
