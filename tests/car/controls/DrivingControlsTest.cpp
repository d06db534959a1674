// The on-screen driving controls: pedal sliders that follow their own finger, the
// fill tint, the held-flag buttons, the gear label and which controls show.
#include <gtest/gtest.h>

#include <functional>

#include "car/DrivingControls.h"
#include "car/MobileCarController.h"
#include "car/controls/ControllButtons.h"
#include "car/controls/GearMonitor.h"
#include "car/controls/PedalRules.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "scoring/selectedgamecar.h"

namespace tv {
namespace {

// Compares channel by channel with a small tolerance, since tints are computed in floating point.
// The text in what names the failing case.
void ExpectColor(Color got, Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-5) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5) << what;
}

TEST(PedalRulesTest, SliderValueIsTheFingersHeightAboveTheBottomEdge) {
  struct Case {
    float height, pivotY, touchY, value;
  };
  // The value is (touchY - (pivotY - height / 2)) / height, held to 0..1. With height 200 and
  // pivot 400 the bottom edge is at 300, so a touch at 350 gives 50 / 200 = 0.25. A height of 0
  // must return 0 before the division.
  const Case cases[] = {
      {200, 100, 0, 0},      // lower edge
      {200, 100, 200, 1},    // upper edge
      {200, 100, 50, 0.25f},
      {200, 100, 500, 1},    // above the pedal: stays full
      {200, 100, -30, 0},    // below it
      {200, 400, 350, 0.25f},  // a pedal higher on the screen
      {200, 0, 0, 0.5f},     // pivot at the bottom edge: the formula as it stands
      {0, 100, 50, 0},       // no height
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(pedal::SliderValue(c.height, c.pivotY, c.touchY), c.value)
        << "h " << c.height << " p " << c.pivotY << " t " << c.touchY;
}

TEST(PedalRulesTest, FillTintFadesFromTransparentWhiteToThePedalsColour) {
  struct Case {
    Color full;
    float v;
    Color tint;
  };
  // Alpha is 1 - (1 - v)², so it runs ahead of the colour: at v = 0.25 the colour has moved a
  // quarter of the way from white, but alpha is already 1 - 0.5625 = 0.4375. A light press is
  // therefore visible early.
  const Case cases[] = {
      {Color::green(), 0, Color(1, 1, 1, 0)},
      {Color::green(), 1, Color(0, 1, 0, 1)},
      {Color::green(), 0.5f, Color(0.5f, 1, 0.5f, 0.75f)},  // (1 − v, 1, 1 − v, 2v − v²)
      {Color::red(), 0.5f, Color(1, 0.5f, 0.5f, 0.75f)},
      {Color::red(), 0.25f, Color(1, 0.75f, 0.75f, 0.4375f)},
  };
  for (const Case& c : cases) ExpectColor(pedal::FillTint(c.full, c.v), c.tint, "v " + std::to_string(c.v));
}

// A run controller whose car carries the touch controller, and a driving interface.
class DrivingControlsTest : public test::UiTestScene {
 public:
  // Controls reach the touch controller indirectly, from their selectedGameCar through its
  // selectedCar to the component on that car. Both links must be in place before a pointer event
  // arrives. The scene owns the objects; the fixture only keeps pointers.
  DrivingControlsTest() {
    SceneObject& car = scene().CreateObject("car");
    controller = &car.AddComponent<MobileCarController>();
    runController = &scene().CreateObject("run").AddComponent<selectedgamecar>();
    runController->selectedCar = &car;
  }
  template <class T>
  T& Control(const std::string& name, Rect r) {
    // The link is made right after creation and before any Step, so it is there when the control
    // starts. The function has to be public: the lambdas in the button table call it through a
    // DrivingControlsTest reference, which a derived test could not do with a protected member.
    T& c = ElementWith<T>(name, r);
    c.selectedGameCar = runController;
    return c;
  }
  // A pedal 100×200 px with its pivot at its centre, bottom edge at `bottom`, with
  // its own slider and the slider's fill image.
  template <class P>
  P& SliderPedal(const std::string& name, float x, float bottom) {
    P& p = Control<P>(name, Rect(x, bottom, 100, 200));
    RectTransform& rt = *p.template GetComponent<RectTransform>();
    // The slider value is measured from the pivot less half the height, so the centred pivot is
    // what makes the lower edge read 0 and the upper edge 1.
    rt.pivot = {0.5f, 0.5f};
    // Half of the 100 width and half of the 200 height are added to reach the centre. With bottom
    // at 0 the pivot is at y = 100, as in the first rows of the rules table.
    rt.anchoredPosition = {x + 50, bottom + 100};
    Slider& s = p.gameObject().template AddComponent<Slider>();
    s.direction = Slider::Direction::BottomToTop;
    // The fill has no size because the tests look only at its colour.
    SceneObject& fill = Element(name + " fill", Rect(0, 0, 0, 0), &p.gameObject());
    fill.AddComponent<Image>();
    s.fillRect = fill.GetComponent<RectTransform>();
    p.slider = &s;
    return p;
  }
  // Valid only for pedals built by SliderPedal, since it follows the slider and its fill without
  // checking either.
  Color FillColor(Pedal& p) { return p.slider->fillRect->GetComponent<Image>()->color; }

  MobileCarController* controller = nullptr;
  selectedgamecar* runController = nullptr;
};

TEST_F(DrivingControlsTest, APedalSliderFollowsOnlyTheFingerThatPressedIt) {
  // The preference has to be stored before the first Step, in which the pedal reads it and settles
  // on slider or button mode.
  prefs().SetInt("sliderThrottle", 1);
  Throttle& throttle = SliderPedal<Throttle>("throttle", 600, 0);
  TurnLeft& left = Control<TurnLeft>("left", Rect(0, 0, 100, 100));
  Step();  // Start: slider mode
  ASSERT_TRUE(throttle.sliderThrottle);
  ExpectColor(FillColor(throttle), Color(1, 1, 1, 0), "idle pedal is transparent");

  // The second argument is the finger's id. Two fingers stay down for most of this test, so each
  // event must reach just the control its finger pressed.
  Down({50, 50}, 0);  // steering finger
  EXPECT_EQ(controller->steer, -1);
  // The pedal spans y 0 to 200, so y = 50 gives 50 / 200 = 0.25.
  Down({650, 50}, 1);  // pedal finger, a quarter up
  EXPECT_TRUE(throttle.hasTouch);
  EXPECT_EQ(throttle.idTouch, 1);
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 0.25f);
  // Were this finger followed, y = 180 would set the pedal to 0.9.
  Move({60, 180}, 0);  // the other finger moves: the pedal does not follow it
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 0.25f);
  // 150 / 200 = 0.75. Only the height counts, so the sideways movement changes nothing.
  Move({700, 150}, 1);  // the pedal finger slides up (and sideways, off the pedal's centre)
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 0.75f);
  EXPECT_FLOAT_EQ(throttle.slider->value(), 0.75f);
  EXPECT_EQ(throttle.touch.fingerId, 1);
  ExpectColor(FillColor(throttle), pedal::FillTint(Color::green(), 0.75f), "tinted by its value");
  // 590 / 200 is 2.95, held to 1. The finger is still followed although it has left the pedal's
  // rectangle.
  Move({650, 590}, 1);  // above the pedal
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 1.0f);
  Up({60, 180}, 0);
  EXPECT_EQ(controller->steer, 0);
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 1.0f) << "lifting the steering finger leaves the pedal";
  // Releasing the owning finger empties the static value and the visible slider together; the
  // controller reads the first and the player sees the second.
  Up({650, 590}, 1);
  EXPECT_FALSE(throttle.hasTouch);
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 0.0f);
  EXPECT_FLOAT_EQ(throttle.slider->value(), 0.0f);
  EXPECT_FALSE(controller->throttlengui) << "slider mode never touches the button flag";
  (void)left;
}

TEST_F(DrivingControlsTest, TheBrakeSliderWorksWithTheMouseToo) {
  prefs().SetInt("sliderThrottle", 1);
  // This pedal's bottom edge is at 100, so y = 150 is (150 - 100) / 200 = 0.25 and y = 300 is the
  // top edge.
  Brake& brake = SliderPedal<Brake>("brake", 0, 100);
  Step();
  // No finger id is given here, so the pointer's default id must work as the pedal's owner as
  // well.
  Down({50, 150});
  EXPECT_FLOAT_EQ(Brake::brakeSliderValue, 0.25f);
  ExpectColor(FillColor(brake), Color(1, 0.75f, 0.75f, 0.4375f), "red tint");
  Move({50, 300});
  EXPECT_FLOAT_EQ(Brake::brakeSliderValue, 1.0f);
  Up({50, 300});
  EXPECT_FLOAT_EQ(Brake::brakeSliderValue, 0.0f);
}

TEST_F(DrivingControlsTest, HidingAHeldPedalLetsGo) {
  prefs().SetInt("sliderThrottle", 1);
  Throttle& throttle = SliderPedal<Throttle>("throttle", 600, 0);
  Step();
  Down({650, 100}, 2);
  EXPECT_GT(Throttle::throttleSliderValue, 0);
  // The slider value is static and would outlive the hidden pedal. If disabling it did not clear
  // the value, the controller would go on reading a half-pressed throttle with no finger on the
  // screen.
  throttle.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(Throttle::throttleSliderValue, 0.0f);
  EXPECT_FALSE(throttle.hasTouch);
}

TEST_F(DrivingControlsTest, ButtonsHoldTheirFlagsWhileAPointerIsDownOnThem) {
  // Selects button mode, in which the pedals set the controller's flags and not the slider
  // statics.
  prefs().SetInt("sliderThrottle", 0);
  // Each case builds one control and reads the one controller field it drives. Flags are read as 1
  // or 0 so that they share a column with steer, which is -1 or 1 while held.
  struct Case {
    const char* name;
    std::function<Component&(DrivingControlsTest&, Rect)> make;
    std::function<float(const MobileCarController&)> read;
    float down;
  };
  const Case cases[] = {
      {"throttle", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<Throttle>("throttle", r); },
       [](const MobileCarController& c) { return c.throttlengui ? 1.0f : 0.0f; }, 1},
      {"brake", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<Brake>("brake", r); },
       [](const MobileCarController& c) { return c.brakengui ? 1.0f : 0.0f; }, 1},
      {"handbrake", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<HandBrake>("hb", r); },
       [](const MobileCarController& c) { return c.handbrakengui ? 1.0f : 0.0f; }, 1},
      {"left", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<TurnLeft>("left", r); },
       [](const MobileCarController& c) { return c.steer; }, -1},
      {"right", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<TurnRight>("right", r); },
       [](const MobileCarController& c) { return c.steer; }, 1},
      {"gear up", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<GearUp>("up", r); },
       [](const MobileCarController& c) { return c.gearupgui ? 1.0f : 0.0f; }, 1},
      {"gear down", [](DrivingControlsTest& t, Rect r) -> Component& { return t.Control<GearDown>("down", r); },
       [](const MobileCarController& c) { return c.geardowngui ? 1.0f : 0.0f; }, 1},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Controls from earlier cases stay in the scene. They are 80 wide and 100 apart, so a press at
    // a control's centre, x + 40, cannot land on a neighbour.
    c.make(*this, Rect(x, 300, 80, 80));
    Step();
    const Vector2 at{x + 40, 340};
    Down(at, 4);
    EXPECT_EQ(c.read(*controller), c.down) << c.name;
    // The flag must hold across frames without new events. The test makes no GetInput call, which
    // would take the two gear requests.
    Step(3);
    EXPECT_EQ(c.read(*controller), c.down) << c.name << " held";
    // The event goes to the control that received the press, not to what lies under the pointer.
    // Otherwise a finger that slid off would leave the flag set.
    Up({x + 400, 100}, 4);  // released elsewhere: the up still reaches the button
    EXPECT_EQ(c.read(*controller), 0) << c.name;
    x += 100;
  }
}

TEST_F(DrivingControlsTest, ReleasingEitherSteeringButtonCentresTheSteering) {
  Control<TurnLeft>("left", Rect(0, 0, 100, 100));
  Control<TurnRight>("right", Rect(200, 0, 100, 100));
  // Both buttons write the same steer field, so the last event wins: right overwrites left's -1
  // with 1. A release writes 0 and does not look at the other button.
  Down({50, 50}, 0);
  Down({250, 50}, 1);
  EXPECT_EQ(controller->steer, 1);
  Up({250, 50}, 1);
  EXPECT_EQ(controller->steer, 0) << "even though the left button is still held";
}

TEST_F(DrivingControlsTest, AControlWithoutARunControllerWarnsOnce) {
  // Made without Control, so selectedGameCar stays unset. The presses must do nothing beyond the
  // warning.
  TurnLeft& left = ElementWith<TurnLeft>("left", Rect(0, 0, 100, 100));
  Click({50, 50});
  Click({50, 50});
  int warnings = 0;
  // Only entries logged since the fixture's mark are counted. The search is for the field's name,
  // so the message has to keep naming it.
  for (const LogEntry& e : Log::Since(logMark_))
    if (e.message.find("selectedGameCar") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  (void)left;
}

TEST_F(DrivingControlsTest, TheGearLabelShowsTheDashboardsStatics) {
  Text& text = Element("gear", Rect(0, 0, 50, 50)).AddComponent<Text>();
  text.gameObject().AddComponent<GearMonitor>();
  // The label has no link to a dashboard; the statics are the whole connection. They are read
  // again in each frame, so the second value shows after one more Step.
  GearMonitor::gearMonitorString = "3";
  GearMonitor::gearMonitorColor = Color(1, 0, 0, 1);
  Step();
  EXPECT_EQ(text.text, "3");
  EXPECT_EQ(text.color, Color(1, 0, 0, 1));
  GearMonitor::gearMonitorString = "R";
  Step();
  EXPECT_EQ(text.text, "R");
}

TEST(ControllButtonsRulesTest, SettingsDecideWhichControlsShow) {
  // Columns: transmission, controls, sliderThrottle, nitro → slow-motion left,
  // slow-motion right, shift buttons, steering buttons (-1 untouched, 0 hide, 1 show),
  // pedal sliders shown, left x moved, right x moved.
  struct Case {
    int transmission, controls, slider, nitro;
    int slowLeft, slowRight, shift, steer;
    bool sliders;
    bool leftMoved, rightMoved;
  };
  // In these rows "controls" 1 means tilt, which hides the steering buttons and uses the left
  // slow-motion button, while 0 shows them and uses the right one. Shift buttons need both
  // transmission 1 and tilt.
  const Case cases[] = {
      {1, 1, 0, 0, 1, 0, 1, 0, false, true, false},   // manual with tilt
      {0, 1, 1, 0, 1, 0, 0, 0, true, false, false},   // automatic with tilt, sliders
      {0, 0, 0, 1, 0, 1, 0, 1, false, false, true},   // buttons, nitro moves the right button
      {1, 0, 0, 0, 0, 1, 0, 1, false, false, false},  // buttons with "transmission" 1: no shift buttons
      {2, 1, 0, 0, -1, -1, -1, -1, false, false, false},  // unknown gearbox with tilt: untouched
      {0, 0, 2, 0, 0, 1, 0, 1, false, false, false},  // sliders only for exactly 1
  };
  // Turns the optional into the table's code. An empty value means the object keeps the state it
  // had, which differs from hiding it.
  auto state = [](std::optional<bool> b) { return b ? (*b ? 1 : 0) : -1; };
  for (const Case& c : cases) {
    const ControlsLayout l = DecideControls(c.transmission, c.controls, c.slider, c.nitro);
    const std::string row = std::to_string(c.transmission) + "," + std::to_string(c.controls) + "," +
                            std::to_string(c.slider) + "," + std::to_string(c.nitro);
    EXPECT_EQ(state(l.slowmotionleft), c.slowLeft) << row;
    EXPECT_EQ(state(l.slowmotionright), c.slowRight) << row;
    EXPECT_EQ(state(l.transmission), c.shift) << row;
    EXPECT_EQ(state(l.controls), c.steer) << row;
    EXPECT_EQ(l.throttleSlider, c.sliders) << row;
    EXPECT_EQ(l.brakeSlider, c.sliders) << row;
    // The plain pedal buttons are reported as shown in every row, including the one that shows the
    // sliders.
    EXPECT_EQ(l.throttleButton, true) << row;
    EXPECT_EQ(l.brakeButton, true) << row;
    // Only the presence of a move is checked here; the test below checks the positions themselves.
    EXPECT_EQ(l.slowmotionleftX.has_value(), c.leftMoved) << row;
    EXPECT_EQ(l.slowmotionrightX.has_value(), c.rightMoved) << row;
  }
}

TEST_F(DrivingControlsTest, ControllButtonsAppliesTheLayoutWhenEnabled) {
  prefs().SetInt("transmission", 1);
  prefs().SetInt("controls", 1);
  prefs().SetInt("nitro", 1);
  SceneObject& left = Element("slow left", Rect(10, 20, 50, 50));
  SceneObject& right = Element("slow right", Rect(700, 20, 50, 50));
  SceneObject& shift = Element("shift", Rect(0, 0, 10, 10));
  SceneObject& steering = Element("steering", Rect(0, 0, 10, 10));
  SceneObject& slider = Element("slider", Rect(0, 0, 10, 10));
  // Starts hidden so that finding it active later proves the layout switched it on.
  shift.SetActive(false);
  // Kept inactive until the references are assigned, because enabling the component applies the
  // layout at once, with no Step.
  SceneObject& hud = scene().CreateObject("hud", nullptr, false);
  ControllButtons& cb = hud.AddComponent<ControllButtons>();
  cb.slowmotionleft = &left;
  cb.slowmotionright = &right;
  cb.transmission = &shift;
  cb.controls = &steering;
  cb.throttleSlider = &slider;
  // Noted beforehand, so the check below can show that the move replaces x alone.
  const float leftY = left.GetComponent<RectTransform>()->localPosition().y;
  const float rightY = right.GetComponent<RectTransform>()->localPosition().y;
  hud.SetActive(true);
  EXPECT_TRUE(left.activeSelf());
  EXPECT_FALSE(right.activeSelf());
  EXPECT_TRUE(shift.activeSelf());
  EXPECT_FALSE(steering.activeSelf());
  // No "sliderThrottle" preference is stored in this test, so the sliders end up hidden.
  EXPECT_FALSE(slider.activeSelf());
  EXPECT_EQ(left.GetComponent<RectTransform>()->localPosition(), (Vector2{164, leftY})) << "x moved, y kept";
  // The right button is hidden in tilt mode, yet nitro still moves it. Position and visibility are
  // applied independently.
  EXPECT_EQ(right.GetComponent<RectTransform>()->localPosition(), (Vector2{-164, rightY}));
}

}  // namespace
}  // namespace tv
