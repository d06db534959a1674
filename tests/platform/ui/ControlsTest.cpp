// Sliders, toggles, text fields and Tab navigation driven through pointers and keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace tv {
namespace {

class SliderTest : public test::UiTestScene {
 protected:
  // A 200 px wide slider at x 100..300 with a fill area covering it.
  Slider& MakeSlider() {
    Slider& s = ElementWith<Slider>("slider", Rect(100, 100, 200, 20));
    SceneObject& area = Element("fill area", Rect(0, 0, 200, 20), &s.gameObject());
    SceneObject& fill = Element("fill", Rect(0, 0, 0, 0), &area);
    fill.AddComponent<Image>();
    s.fillRect = fill.GetComponent<RectTransform>();
    // With no size of its own, the fill is exactly as large as the span between its anchors, and
    // those are what the slider moves.
    fill.GetComponent<RectTransform>()->sizeDelta = {0, 0};
    return s;
  }
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
  Slider& s = MakeSlider();
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The slider starts at x 100 and is 200 wide, so a press at 150 gives (150 - 100) / 200 = 0.25.
  Down({150, 110});
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  Move({153, 110});  // a slider drags at once, without a threshold
  // 53 / 200 = 0.265: three pixels of movement are already enough to change the value.
  EXPECT_FLOAT_EQ(s.value(), 0.265f);
  Move({400, 110});  // past the end
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  Up({400, 110});
  // The drag to 400 would be 1.5 and is held at 1. Letting go there changes nothing, so it adds no
  // fourth call.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.265f, 1.0f}));
  // The fill stretches to the value.
  EXPECT_EQ(s.fillRect->anchorMax.x, 1.0f);
  s.value(0.5f);
  EXPECT_NEAR(s.fillRect->screenRect().width, 100, 1e-3);
}

TEST_F(SliderTest, WholeNumbersSnapAndTheRangeClamps) {
  Slider& s = MakeSlider();
  s.wholeNumbers = true;
  s.SetRange(1, 10);
  Down({100 + 200 * 0.30f, 110});  // 1 + 9 × 0.3 = 3.7
  // 3.7 goes to the nearest whole number, not down to 3.
  EXPECT_FLOAT_EQ(s.value(), 4);
  Up({160, 110});
  // Values set from code are held in the range just like dragged ones: 42 becomes 10 and -3
  // becomes 1.
  s.value(42);
  EXPECT_FLOAT_EQ(s.value(), 10);
  s.value(-3);
  EXPECT_FLOAT_EQ(s.value(), 1);
  int calls = 0;
  s.onValueChanged.AddListener([&](float) { ++calls; });
  // This moves the value from 1 to 5 silently. The next line sets the same 5 again, so neither
  // call may reach the listener.
  s.SetValueWithoutNotify(5);
  s.value(5);  // unchanged
  EXPECT_EQ(calls, 0);
}

TEST_F(SliderTest, AVerticalSliderReadsHeight) {
  Slider& s = ElementWith<Slider>("v", Rect(0, 100, 20, 400));
  s.direction = Slider::Direction::BottomToTop;
  Down({10, 200});
  // Screen y grows upward, so a press at 200 lies (200 - 100) / 400 = 0.25 above the lower end.
  // Turning the direction round makes the same spot 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  Up({10, 200});
  s.direction = Slider::Direction::TopToBottom;
  Down({10, 200});
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
}

class ToggleTest : public test::UiTestScene {};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
  Toggle& t = ElementWith<Toggle>("t", Rect(0, 0, 40, 40));
  Image& mark = *Element("mark", Rect(5, 5, 30, 30), &t.gameObject()).AddComponent<Image>().gameObject().GetComponent<Image>();
  t.graphic = &mark;
  // Starting from off, whatever the default is, makes the first click a switch to on. No listener
  // is attached yet.
  t.SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Click({20, 20});
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(mark.enabled());
  Click({20, 20});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(mark.enabled());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  ToggleGroup& group = canvasObject->AddComponent<ToggleGroup>();
  Toggle& a = ElementWith<Toggle>("a", Rect(0, 0, 40, 40));
  Toggle& b = ElementWith<Toggle>("b", Rect(100, 0, 40, 40));
  a.group(&group);
  b.group(&group);
  a.isOn(true);
  // x 120 falls on `b`, which covers 100 to 140. Switching it on must make the group switch `a`
  // off.
  Click({120, 20});
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  Click({120, 20});
  EXPECT_TRUE(b.isOn()) << "the only toggle on cannot be clicked off";
  // From here the group may be left with no toggle on, so the same click that was just refused now
  // succeeds.
  group.allowSwitchOff = true;
  Click({120, 20});
  EXPECT_FALSE(b.isOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

class TextFieldTest : public test::UiTestScene {};

TEST_F(TextFieldTest, ClickThenTypeBackspaceAndReturn) {
  TextField& f = ElementWith<TextField>("field", Rect(100, 100, 300, 40));
  Text& label = *Element("text", Rect(0, 0, 300, 40), &f.gameObject()).AddComponent<Text>().gameObject().GetComponent<Text>();
  f.textComponent = &label;
  std::vector<std::string> ended;
  f.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  // Queued input is handled in the next Step. Text that arrives while no field is being edited is
  // dropped, not kept for the field clicked later.
  input().QueueText("ignored");
  Step();
  EXPECT_EQ(f.text(), "") << "not editing before a click";
  Click({150, 120});
  EXPECT_TRUE(f.isFocused());
  // Text arrives in two pieces on two frames, and the second is added after the first.
  input().QueueText("Grün");
  Step();
  input().QueueText("e");
  Step();
  EXPECT_EQ(f.text(), "Grüne");
  input().QueueKey(KeyCode::Backspace, true);
  Step();
  // The release has to come before the second press for it to count as a new one; both are handled
  // in one frame. The two presses take "Grüne" to "Grün" and then to "Grü".
  input().QueueKey(KeyCode::Backspace, false);
  input().QueueKey(KeyCode::Backspace, true);
  Step();
  EXPECT_EQ(f.text(), "Grü") << "backspace removes whole characters";
  EXPECT_EQ(label.text, "Grü");
  input().QueueKey(KeyCode::Return, true);
  Step();
  EXPECT_FALSE(f.isFocused());
  // Return ends the edit and reports the final text once, without adding a line break to it.
  EXPECT_EQ(ended, (std::vector<std::string>{"Grü"}));
  input().QueueText("x");
  Step();
  EXPECT_EQ(f.text(), "Grü");
}

TEST_F(TextFieldTest, ClickingElsewhereEndsEditingAndTheLimitHolds) {
  TextField& f = ElementWith<TextField>("field", Rect(100, 100, 300, 40));
  f.characterLimit = 3;
  Click({150, 120});
  input().QueueText("abcdef");
  // All six characters arrive in one piece, so the limit has to cut inside the piece rather than
  // accept or refuse it whole.
  Step();
  EXPECT_EQ(f.text(), "abc");
  // The field covers x 100 to 400 and y 100 to 140, so this click misses it and takes the focus
  // away.
  Click({700, 500});  // empty space
  EXPECT_FALSE(f.isFocused());
}

class NavigationTest : public test::UiTestScene {};

TEST_F(NavigationTest, TabSelectsTheSelectableBelowThenWrapsToFirstSelected) {
  events->tabNavigation = true;
  Selectable& top = ElementWith<Selectable>("top", Rect(100, 500, 200, 40));
  // Screen y grows upward, so lower numbers are further down. This one is only 80 px below `top`
  // but 500 px to the side; `middle` is 100 px below and just 10 px to the side.
  Selectable& right = ElementWith<Selectable>("right below", Rect(600, 420, 200, 40));
  Selectable& middle = ElementWith<Selectable>("middle", Rect(110, 400, 200, 40));
  Selectable& bottom = ElementWith<Selectable>("bottom", Rect(100, 100, 200, 40));
  ElementWith<Selectable>("above", Rect(100, 560, 200, 30));
  events->firstSelected = &top.gameObject();
  Step();  // first frame: the first selected is selected
  EXPECT_EQ(events->currentSelectedGameObject(), &top.gameObject());
  EXPECT_EQ(top.FindSelectableOnDown(), &middle) << "straight below beats nearer but off to the side";
  // Press and release each get a frame of their own, so every call counts as one new press of Tab.
  auto tab = [&] {
    input().QueueKey(KeyCode::Tab, true);
    Step();
    input().QueueKey(KeyCode::Tab, false);
    Step();
  };
  tab();
  EXPECT_EQ(events->currentSelectedGameObject(), &middle.gameObject());
  middle.gameObject().SetActive(true);
  // With `bottom` disabled, nothing below `middle` can be used. The search must skip it and fall
  // back to `firstSelected`.
  bottom.interactable(false);
  tab();
  EXPECT_EQ(events->currentSelectedGameObject(), &top.gameObject()) << "nothing usable below: back to the first";
  (void)right;
}

TEST_F(NavigationTest, OnlyTheKeyboardFocusIsRingedAndThePointerDropsTheRing) {
  events->tabNavigation = true;
  const Rect r(100, 300, 200, 40);
  Selectable& top = ElementWith<Selectable>("top", r);
  Selectable& below = ElementWith<Selectable>("below", Rect(100, 200, 200, 40));
  for (Selectable* s : {&top, &below}) s->colors.focusOutline = 0.1f;
  events->firstSelected = &top.gameObject();
  // How far the drawn geometry reaches outside `r`: the ring is 4 px (0.1 of 40).
  auto reachOutside = [&] {
    UiDrawList list;
    UiSystem::Install(engine()).DrawCanvases(list);
    float reach = 0;
    // Only vertices above y 260 count, which leaves out the lower control at 200 to 240 even with
    // a 4 px ring of its own. `reach` starts at 0, so geometry inside `r` adds nothing.
    for (const UiVertex& v : list.vertices())
      if (v.position.y > 260) reach = std::max({reach, r.xMin() - v.position.x, v.position.x - r.xMax(),
                                                 r.yMin() - v.position.y, v.position.y - r.yMax()});
    return reach;
  };
  Step();
  EXPECT_NEAR(reachOutside(), 0, 0.01f) << "selected at start, before any key: no ring";
  // Tab moves the selection to `below` and also marks the keyboard as in use, which is why `top`,
  // selected from code a moment later, is drawn with a ring.
  input().QueueKey(KeyCode::Tab, true);
  Step();
  input().QueueKey(KeyCode::Tab, false);
  Step();
  ASSERT_EQ(events->currentSelectedGameObject(), &below.gameObject());
  events->SetSelectedGameObject(&top.gameObject());  // as a menu's own key handling does
  Step();
  EXPECT_NEAR(reachOutside(), 4, 0.05f) << "the focused control is ringed";
  // The press lands inside `top`, so the selection stays the same and only the ring may disappear.
  Click({150, 320});
  Move({600, 500});  // the pointer leaves: the control stays selected
  EXPECT_EQ(events->currentSelectedGameObject(), &top.gameObject());
  EXPECT_NEAR(reachOutside(), 0, 0.01f) << "a press shows itself; the ring is for keys";
  top.interactable(false);
  // The selection is cleared first so that choosing `top` again is a real change, made while the
  // control is disabled.
  events->SetSelectedGameObject(nullptr);
  events->SetSelectedGameObject(&top.gameObject());
  Step();
  EXPECT_NEAR(reachOutside(), 0, 0.01f) << "no ring on a control that cannot be used";
}

}  // namespace
}  // namespace tv
