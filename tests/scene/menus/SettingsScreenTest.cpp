// The settings screen built from its generic controls: every control writes its key,
// each group shows the stored choice, the steering decides which options show, and
// keys and the gamepad reach every control.
#include "flow/settings/DisplaySettings.h"
#include "flow/settings/HelpersSettings.h"
#include "flow/settings/SettingsButton.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "scene/menus/SettingsScreen.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Runs the settings screen on a test engine with null audio and compares three things: how a
// control looks, what is stored under its key, and what the affected service reports. A test
// stores its preferences first and then calls Open, so the controls start from those values.
// Buttons are found by key and index, while switches and sliders are found by position or row
// name. Clicks go straight to the pointer handlers, whereas keys and the stick go through the
// input queue and need a frame to act. The display tests lend the engine a local window object and
// withdraw it before they return.
class SettingsScreenTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    // Made before any screen, because opening one is expected to select its first control; the
    // tests read and set the selection through this object.
    events = scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  // Builds a new screen on each call and overwrites `screen` without destroying the previous one,
  // so a test that opens in a loop destroys the old canvas itself. Preferences must be stored
  // beforehand to show as the opening state.
  void Open() {
    screen = scene::BuildSettingsScreen(scene(), {});
    screen.root->SetActive(true);
    Step();
  }
  // `value` is the button's place in its row, and the tests rely on button i writing the value i.
  // An index past the end of the row throws from at() instead of reading beyond it.
  Button& ButtonOf(const std::string& key, size_t value) {
    const auto* row = screen.FindRow(key);
    EXPECT_NE(row, nullptr) << key;
    return *row->buttons.at(value);
  }
  // The chosen value is the one button that is not interactable, so {true, true, false} means the
  // third is chosen and all true means that none is. Hidden buttons are listed as well.
  std::vector<bool> Interactable(const std::string& key) {
    std::vector<bool> out;
    for (const Ref<Button>& b : screen.FindRow(key)->buttons) out.push_back(b->interactable());
    return out;
  }
  // Calls the handler with a default event, so neither position nor overlap matters and the
  // control itself must refuse a press it may not take. Anything that is neither a Button nor a
  // Toggle, such as a slider, is ignored.
  void Click(Selectable& s) {
    PointerEvent e;
    if (auto* b = dynamic_cast<Button*>(&s)) b->OnPointerClick(e);
    if (auto* t = dynamic_cast<Toggle*>(&s)) t->OnPointerClick(e);
  }
  SceneObject* Selected() { return events->currentSelectedGameObject(); }
  Ref<EventSystem> events;
  scene::SettingsScreen screen;
};

TEST_F(SettingsScreenTest, EveryValueButtonWritesItsValueAndBecomesTheChosenOne) {
  // key, options of its row
  const std::vector<std::pair<std::string, int>> rows = {
      {"controls", 2}, {"sliderThrottle", 2}, {"wheeldrive", 3}, {"difficulty", 2},
      {"hands", 2},    {"graphics", 3},       {"enginesoundtype", 2}};
  prefs().SetInt("controls", 1);  // the gearbox row shows with tilt
  Open();
  const std::vector<std::pair<std::string, int>> gearbox = {{"transmission", 2}};
  // The gearbox table runs last and needs "controls" to be still 1. Values count down, e.g. 2, 1,
  // 0 for "wheeldrive", so within a row each later click lands on a button other than the one just
  // chosen.
  for (const auto& table : {rows, gearbox})
    for (const auto& [key, count] : table)
      for (int v = count - 1; v >= 0; --v) {
        SCOPED_TRACE(key + " = " + std::to_string(v));
        if (key == "controls" && v == 0) continue;  // keep tilt for the gearbox row
        Click(ButtonOf(key, static_cast<size_t>(v)));
        EXPECT_EQ(prefs().GetInt(key, -1), v);
        Step();
        // With three options and v = 1 this becomes {true, false, true}.
        std::vector<bool> expected(static_cast<size_t>(count), true);
        expected[static_cast<size_t>(v)] = false;
        EXPECT_EQ(Interactable(key), expected) << "only the chosen value's button is marked";
      }
}

TEST_F(SettingsScreenTest, GroupsShowTheStoredChoiceAndTheChosenButtonWritesNothing) {
  prefs().SetInt("wheeldrive", 2);
  prefs().SetInt("graphics", 7);  // no button stands for it: none is marked
  Open();
  EXPECT_EQ(Interactable("wheeldrive"), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Interactable("graphics"), (std::vector<bool>{true, true, true}));

  // No frame passes before the click, so button 2 is still marked from the stored 2. A press that
  // got through would replace the 9 with 2.
  prefs().SetInt("wheeldrive", 9);  // behind the screen's back
  Click(ButtonOf("wheeldrive", 2));
  EXPECT_EQ(prefs().GetInt("wheeldrive"), 9) << "a non-interactable button is not pressed";
}

TEST_F(SettingsScreenTest, AButtonWhoseGroupHasAnotherKeyWritesButRefreshesNothing) {
  Open();
  Button& b = ButtonOf("difficulty", 1);
  // Only the button gets the new key; the group on the parent row keeps "difficulty", so the two
  // no longer match.
  b.GetComponent<SettingsButton>()->prefName = "other";
  Click(b);
  EXPECT_EQ(prefs().GetInt("other"), 1);
  EXPECT_FALSE(prefs().HasKey("difficulty"));
  // Read without a frame in between, so a refresh requested by the click could not have been used
  // up unseen.
  EXPECT_FALSE(b.transform().parent()->gameObject().GetComponent<SelectedButtonInt>()->repeat);
}

TEST_F(SettingsScreenTest, AidButtonsWriteOnOrOffAndThePanelShowsTheState) {
  prefs().SetInt("esp", 1);
  Open();
  HelpersMenu* panel = scene().FindObjectOfType<HelpersMenu>();
  ASSERT_NE(panel, nullptr);
  // The aids are stored inverted, 0 for on and 1 for off. Entry 0 is the object shown for on and
  // entry 1 the one for off, so {true, false} reads as on.
  auto shown = [](const std::vector<Ref<SceneObject>>& states) {
    return std::vector<bool>{states[0]->activeSelf(), states[1]->activeSelf()};
  };
  EXPECT_EQ(shown(panel->abs), (std::vector<bool>{true, false})) << "absent reads 0: on";
  EXPECT_EQ(shown(panel->esp), (std::vector<bool>{false, true}));
  Click(ButtonOf("abs", 1));
  EXPECT_EQ(prefs().GetInt("abs"), 1) << "the off button writes 1";
  Step();
  EXPECT_EQ(shown(panel->abs), (std::vector<bool>{false, true}));
  Click(ButtonOf("esp", 0));
  Step();
  EXPECT_EQ(prefs().GetInt("esp"), 0);
  EXPECT_EQ(shown(panel->esp), (std::vector<bool>{true, false}));
  EXPECT_EQ(shown(panel->tcs), (std::vector<bool>{true, false}));
}

TEST_F(SettingsScreenTest, TogglesShowTheStoredFlagWriteOnlyWhenFlippedAndRereadWhenReopened) {
  prefs().SetInt("30fps", 1);
  Open();
  ASSERT_EQ(screen.toggles.size(), 5u);
  Toggle& shadows = *screen.toggles[0];
  Toggle& fps = *screen.toggles[1];
  EXPECT_TRUE(shadows.isOn()) << "shadows are on until the player switches them off";
  EXPECT_TRUE(fps.isOn());
  EXPECT_FALSE(prefs().HasKey("shadows")) << "showing the value is not a write";
  Click(shadows);
  // The fallback of 1 makes a key that was never written fail here, where a fallback of 0 would
  // let it pass.
  EXPECT_EQ(prefs().GetInt("shadows", 1), 0);
  Click(fps);
  EXPECT_EQ(prefs().GetInt("30fps"), 0);
  prefs().SetInt("lightingeffects", 1);
  // Storing the key alone does not count as reopening. No frame follows the off and on, so the
  // re-read has to happen during activation.
  screen.root->SetActive(false);
  screen.root->SetActive(true);
  EXPECT_TRUE(screen.toggles[2]->isOn()) << "the screen re-reads its keys when it opens";
}

// Each switch tells its state by a word and by where its knob sits, not by its colour alone.
TEST_F(SettingsScreenTest, SwitchesSayOnOrOffAndMoveTheirKnob) {
  Open();
  ASSERT_FALSE(screen.toggles.empty());
  for (const Ref<Toggle>& t : screen.toggles) {
    SceneObject& row = t->transform().parent()->gameObject();
    // The first pass checks the state as opened and the second the state after one click, so both
    // words and both knob positions are seen whatever the switch's default is.
    for (int flip = 0; flip < 2; ++flip) {
      const bool on = t->isOn();
      SCOPED_TRACE(row.name() + (on ? " on" : " off"));
      std::vector<std::string> words;
      for (Text* text : row.GetComponentsInChildren<Text>())
        if (text->isActiveAndEnabled() && text->gameObject().name() == "State") words.push_back(text->text);
      // Comparing the whole list also demands exactly one visible state word: both at once, or
      // none, would fail.
      EXPECT_EQ(words, std::vector<std::string>{on ? "On" : "Off"});
      const Rect track = t->GetComponent<RectTransform>()->screenRect();
      int knobs = 0;
      for (RectTransform* knob : row.GetComponentsInChildren<RectTransform>())
        if (knob->gameObject().name() == "Knob" && knob->gameObject().activeInHierarchy()) {
          ++knobs;
          const float middle = knob->screenRect().center().x;
          EXPECT_EQ(middle > track.center().x, on) << "the knob sits right when on, left when off";
          EXPECT_TRUE(track.xMin() < middle && middle < track.xMax());
        }
      EXPECT_EQ(knobs, 1);
      Click(*t);
      Step();
    }
  }
}

TEST_F(SettingsScreenTest, SlidersShowTheStoredValueAndWriteChangesTheMasterVolumeAtOnce) {
  prefs().SetFloat("volumelevel", 0.5f);
  prefs().SetFloat("enginevolumelevel", 0.8f);
  Open();
  ASSERT_EQ(screen.volumes.size(), 5u);
  EXPECT_FLOAT_EQ(screen.volumes[0]->value(), 0.5f);
  EXPECT_FLOAT_EQ(screen.volumes[1]->value(), 0.8f);
  EXPECT_FLOAT_EQ(screen.volumes[2]->value(), 0) << "absent reads 0";
  EXPECT_FALSE(prefs().HasKey("trafficvolumelevel"));
  EXPECT_FLOAT_EQ(screen.volumes[4]->value(), 0.6f) << "an absent music volume shows what the music plays at";
  EXPECT_FLOAT_EQ(screen.sensitivitySlider->value(), 0.25f) << "the sensitivity's default";

  // Assigning the value fires the same change handling as a drag would; the key and the listener
  // are read with no frame in between.
  screen.volumes[0]->value(0.3f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("volumelevel"), 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.3f);
  screen.volumes[3]->value(0.6f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("overtakevolumelevel"), 0.6f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.3f) << "only the master volume is the listener's";
  screen.volumes[4]->value(0.2f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("musicvolumelevel"), 0.2f);
  screen.sensitivitySlider->value(0.9f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Sensitivity"), 0.9f);
  // The density is stored as a whole number of tenths, so 0.3 becomes 3, while the speed below is
  // stored unchanged as a float.
  screen.trafficDensity->value(0.3f);
  EXPECT_EQ(prefs().GetInt("trafficvolume"), 3);
  screen.trafficSpeed->value(1.2f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("trafficspeed"), 1.2f);
}

TEST_F(SettingsScreenTest, SteeringDecidesBetweenGearboxAndSensitivity) {
  for (int controls : {0, 1}) {
    SCOPED_TRACE(controls);
    prefs().SetInt("controls", controls);
    Open();
    EXPECT_EQ(screen.transmission->activeSelf(), controls == 1) << "the gearbox only with tilt";
    EXPECT_EQ(screen.sensitivity->activeSelf(), controls == 0) << "the sensitivity only with buttons";
    // The old screen is destroyed and a frame passes before the next is built, so the two passes
    // do not share controls.
    scene().Destroy(*screen.canvas);
    Step();
  }
  Open();  // button steering
  Click(ButtonOf("controls", 1));
  EXPECT_TRUE(screen.transmission->activeSelf()) << "choosing tilt shows the gearbox at once";
  EXPECT_FALSE(screen.sensitivity->activeSelf());
}

TEST_F(SettingsScreenTest, KeysAndTheGamepadMoveThroughAndChangeTheControls) {
  Open();
  SettingsNavigator& nav = *screen.navigator;
  const std::vector<Selectable*> usable = nav.Usable();
  ASSERT_GT(usable.size(), 20u);
  EXPECT_EQ(Selected(), &usable[0]->gameObject()) << "opening selects the first control";

  // The chosen "Buttons" cannot be pressed, so the first control is "Tilt".
  input().QueueKey(KeyCode::Return, true);  // the gamepad's A
  // A queued key takes effect in the next frame. The release queued afterwards is taken by the
  // later Step, which ends this press before the next key.
  Step();
  input().QueueKey(KeyCode::Return, false);
  EXPECT_EQ(prefs().GetInt("controls"), 1) << "Return pressed the selected tilt button";
  Step();
  input().QueueKey(KeyCode::DownArrow, true);
  Step();
  input().QueueKey(KeyCode::DownArrow, false);
  // The list is fetched again because pressing tilt changed it: "Buttons" can now be pressed and
  // is entry 0, tilt has dropped out, and the control after tilt is entry 1.
  EXPECT_EQ(Selected(), &nav.Usable()[1]->gameObject()) << "Down goes to the next control";

  // The stick: one step per push, then repeats while held.
  const std::vector<Selectable*> then = nav.Usable();
  const auto before = std::find(then.begin(), then.end(), Selected()->GetComponent<Selectable>()) - then.begin();
  input().SetAxis("Vertical", -1);
  // Frames of 0.1 s time the repeat: one step at once, still one after 0.3 s, and at least a
  // second by 0.6 s.
  Step(1, 0.1f);
  const std::vector<Selectable*> now = nav.Usable();
  auto index = [&] { return std::find(now.begin(), now.end(), Selected()->GetComponent<Selectable>()) - now.begin(); };
  EXPECT_EQ(index(), before + 1);
  Step(2, 0.1f);
  EXPECT_EQ(index(), before + 1) << "no repeat before the delay";
  Step(3, 0.1f);
  EXPECT_GE(index(), before + 2) << "held, it repeats";
  // Centred again, or the held stick would go on moving the selection during the slider check.
  input().SetAxis("Vertical", 0);
  Step();

  // Right on a slider moves it by a step.
  Slider& master = *screen.volumes[0];
  // Selected directly, so the check does not depend on where the stick stopped.
  events->SetSelectedGameObject(&master.gameObject());
  const float v = master.value();
  input().QueueKey(KeyCode::RightArrow, true);
  Step();
  input().QueueKey(KeyCode::RightArrow, false);
  EXPECT_NEAR(master.value(), v + 0.05f, 1e-5f);
  EXPECT_NEAR(prefs().GetFloat("volumelevel"), master.value(), 1e-6f);

  // Tab follows the same order through each control's next one, and wraps.
  const std::vector<Selectable*> order = nav.Usable();
  Step();
  // The modulo closes the ring: the last control's next one is entry 0.
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i]->FindSelectableOnDown(), order[(i + 1) % order.size()]) << i;

  SceneObject& opened = scene().CreateObject("Panel", &screen.overlay->transform());  // a panel it opened
  input().QueueKey(KeyCode::Backspace, true);  // the gamepad's B
  Step();
  EXPECT_FALSE(screen.root->activeSelf()) << "B closes the screen";
  EXPECT_FALSE(opened.activeSelf()) << "and what it opened";
}

// A control the player can use with the pointer is one the keys and the pad reach too.
TEST_F(SettingsScreenTest, EveryUsableControlIsOnTheKeysWay) {
  prefs().SetInt("controls", 1);  // the gearbox row shows
  Open();
  const std::vector<Selectable*> usable = screen.navigator->Usable();
  for (Selectable* s : screen.root->GetComponentsInChildren<Selectable>()) {
    // Hidden controls and the chosen, unpressable buttons are skipped. The check runs one way
    // only: usable controls must be listed, but extra entries would not be noticed.
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    EXPECT_NE(std::find(usable.begin(), usable.end(), s), usable.end())
        << s->gameObject().name() << " under " << s->transform().parent()->gameObject().name();
  }
}

// A window that does what it is told, and what F11 does to it when `on` is flipped.
struct Display : DisplayControl {
  bool on = false;
  WindowSize size;
  // Counts only switches requested through the interface. A test that sets `on` directly imitates
  // a key press and leaves the count alone.
  int fullscreenCalls = 0;
  bool fullscreen() const override { return on; }
  void SetFullscreen(bool f) override {
    on = f;
    ++fullscreenCalls;
  }
  void SetWindowSize(WindowSize s) override { size = s; }
  // Chosen to fall between the offered sizes: 1600x900 just fits and 1920x1080 does not.
  WindowSize DesktopSize() const override { return {1600, 900}; }
};

// A toggle's parent is its row, and the row carries the name. Returns null when no row matches, so
// callers assert before use.
Toggle* ToggleOfRow(const scene::SettingsScreen& screen, const std::string& rowName) {
  for (const Ref<Toggle>& t : screen.toggles)
    if (t->transform().parent()->gameObject().name() == rowName) return t.get();
  return nullptr;
}

TEST_F(SettingsScreenTest, DisplayRowsShowTheStoredChoiceAndApplyAtOnce) {
  Display display;
  // Set before Open, since the desktop size decides which size buttons are shown.
  engine().SetService<DisplayControl>(&display);
  InstallRenderer(engine());
  Open();
  EXPECT_EQ(Interactable("windowsize"), (std::vector<bool>{true, true, true})) << "no size is marked until chosen";
  EXPECT_EQ(Interactable("interfacescale"), (std::vector<bool>{true, false, true, true})) << "100 % until chosen";
  EXPECT_FALSE(ButtonOf("windowsize", 2).gameObject().activeSelf()) << "1920x1080 is more than this display holds";

  Click(ButtonOf("interfacescale", 3));
  Click(ButtonOf("windowsize", 1));
  Toggle* fullscreen = ToggleOfRow(screen, "Row_fullscreen");
  Toggle* vsync = ToggleOfRow(screen, "Row_vsync");
  ASSERT_TRUE(fullscreen && vsync);
  EXPECT_TRUE(vsync->isOn()) << "vsync is on until switched off";
  Click(*fullscreen);
  Click(*vsync);
  Step();
  EXPECT_FLOAT_EQ(engine().service<UiSystem>()->interfaceScale, 1.5f);
  EXPECT_EQ(display.size, (WindowSize{1600, 900}));
  EXPECT_TRUE(display.on);
  EXPECT_EQ(engine().service<RenderWorld>()->quality().vSyncCount, 0);
  EXPECT_EQ(prefs().GetInt("vsync", 1), 0);
  // `display` is local to this test and the engine outlives it, so the pointer is withdrawn before
  // it would dangle.
  engine().SetService<DisplayControl>(nullptr);
}

// F11 or Alt+Enter switch the window itself and the setting is written back; an open
// screen's switch follows it both ways without switching the window again.
TEST_F(SettingsScreenTest, TheFullscreenSwitchFollowsKeysWhileTheScreenIsOpen) {
  Display display;
  engine().SetService<DisplayControl>(&display);
  InstallRenderer(engine());
  DisplaySettings::Install(engine(), {});
  Open();
  Toggle* fullscreen = ToggleOfRow(screen, "Row_fullscreen");
  ASSERT_TRUE(fullscreen);
  EXPECT_FALSE(fullscreen->isOn());
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "to fullscreen" : "back to a window");
    display.on = on;  // the key, as the window handles it
    // Two links have to settle, from the window's state to the stored key and from the key to the
    // switch, so two frames are allowed.
    Step();
    Step();
    EXPECT_EQ(prefs().GetInt("fullscreen"), on ? 1 : 0);
    EXPECT_EQ(fullscreen->isOn(), on);
    EXPECT_EQ(display.on, on);
  }
  // If following the key counted as a click, the switch would order the window to change again and
  // this would exceed 0.
  EXPECT_EQ(display.fullscreenCalls, 0) << "showing the stored state switches nothing";
  engine().SetService<DisplayControl>(nullptr);
}

// Grown by the interface scale, one column's labels take one size, the largest at which
// every shown one still fits its box ("Steering" no larger than "Traffic density").
TEST_F(SettingsScreenTest, AColumnsLabelsShareOneSizeThatEachFits) {
  input().SetScreen(1280, 720, 96);
  engine().service<UiSystem>()->interfaceScale = 1.5f;
  Open();
  for (const std::string language : {"en", "de"}) {
    SCOPED_TRACE(language);
    Localization::Of(engine()).SetLanguage(language);
    Step();
    std::vector<int> sizes;
    int laidOut = 0;
    for (Text* label : screen.root->GetComponentsInChildren<Text>()) {
      const SceneObject* row = &label->transform().parent()->gameObject();
      const Rect r = label->rectTransform()->screenRect();
      // Keeps the left column's row labels: the screen is 1280 wide, so a centre beyond 640
      // belongs to the right column.
      if (label->gameObject().name() != "Label" || !row->name().starts_with("Row_") || r.center().x > 640) continue;
      SCOPED_TRACE(label->text);
      // Passing the box gives the font as fitted to it; the call without a box gives the laid-out
      // size, the lower bound checked at the end.
      const Font& f = label->font(r);
      sizes.push_back(f.pixelSize());
      laidOut = label->font().pixelSize();
      // Starts one line below zero so that n lines add n - 1 line heights, with ascent and descent
      // covering the remaining one. With line height 20, ascent 15 and descent 4, two lines give
      // -20 + 40 + 19 = 39.
      float height = -f.lineHeight();
      for (const TextLine& line : label->Lines(r)) {
        EXPECT_LE(line.width, r.width + 0.5f);
        height += f.lineHeight();
      }
      EXPECT_LE(height + f.ascent() + f.descent(), r.height + 0.5f);
    }
    // Must stop the test when too few labels matched, as the minimum, maximum and front below need
    // a non-empty list.
    ASSERT_GT(sizes.size(), 10u) << "the left column's shown rows";
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()));
    EXPECT_GE(sizes.front(), laidOut) << "never below the laid-out size";
  }
  Localization::Of(engine()).SetLanguage("en");
}

}  // namespace
}  // namespace tv
