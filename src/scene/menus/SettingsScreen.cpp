/*
 * Builds the settings screen in two columns of rows, plus a second canvas above it for the panels
 * it opens. Builder makes the rows; each control is tied to a setting by a small component on it
 * or on its row, and listeners pass clicks and slider moves to that component. As it goes, Builder
 * records what it made in the SettingsScreen being returned: value buttons in rows, switches in
 * toggles, and focusable controls in the navigator's order. The order of the calls therefore
 * matters, both for moving with the keys and for the places that pick the first or latest row.
 */
#include "scene/menus/SettingsScreen.h"

#include <iterator>
#include <memory>

#include "flow/GraphicsLevel.h"
#include "flow/Popups.h"
#include "flow/settings/DisplaySettings.h"
#include "flow/settings/HelpersSettings.h"
#include "flow/settings/LanguagePicker.h"
#include "flow/settings/SelectedControls.h"
#include "flow/settings/SettingsButton.h"
#include "flow/settings/SettingsNavigator.h"
#include "flow/settings/TogleForPlayerPrefs.h"
#include "flow/settings/VolumeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "run/SettingKeys.h"
#include "scene/menus/MenuWidgets.h"
#include "traffic/TrafficSettings.h"
#include "traffic/TrafficSliders.h"

namespace tv::scene {

using namespace menu_colors;

// Finds the rows made of buttons: values, aids and language. Switches and sliders are not recorded
// there, so their keys give null. The pointer goes into rows and is good only while that vector is
// left unchanged.
const SettingsScreen::Row* SettingsScreen::FindRow(const std::string& key) const {
  for (const Row& r : rows)
    if (r.key == key) return &r;
  return nullptr;
}

namespace {

const Color kChosen{0.95f, 0.55f, 0.1f, 1};

// Rows step by 0.06. The last, index 13, spans 0.028 to 0.08; index 14 would run below the
// screen's bottom edge.
constexpr float kRowHeight = 0.052f, kRowGap = 0.008f, kTop = 0.86f;  // 14 rows a column
constexpr float kLabelRight = 0.4f;  // of a row: label on the left, control on the right

Box RowBox(int column, int index) {
  const float left = column == 0 ? 0.03f : 0.52f;
  const float top = kTop - static_cast<float>(index) * (kRowHeight + kRowGap);
  return {left, top - kRowHeight, left + 0.45f, top};
}

// The tint follows the state: grey, lighter under the pointer, blue when selected by
// keys (and ringed), orange when it is the chosen value (a chosen value button cannot be pressed).
void Style(Selectable& s, Image& graphic) {
  // The state colours below are full colours, unlike MenuButtonColors' greys, so the graphic
  // itself has to be white for them to appear as written.
  graphic.color = Color::white();
  s.targetGraphic = graphic;
  s.colors.normalColor = kSecondary;
  s.colors.highlightedColor = {0.32f, 0.35f, 0.42f, 1};
  s.colors.pressedColor = {0.14f, 0.15f, 0.18f, 1};
  s.colors.selectedColor = kFocus * 0.7f;
  // The scaling above is meant for the colour; setting alpha again keeps the selected control
  // opaque.
  s.colors.selectedColor.a = 1;
  s.colors.disabledColor = kChosen;
  s.colors.focusOutline = MenuButtonColors().focusOutline;
  s.colors.focusOutlineColor = kFocus;
}

// Lives only while BuildSettingsScreen runs and refers to that function's result. Before the first
// row is made, out.columnLabels must hold its groups and out.navigator must be set, because the
// methods use both without a check. Listeners must capture Refs or values, never the builder or
// out, since they outlive both.
struct Builder {
  Scene& scene;
  SettingsScreen& out;
  SceneObject* root;

  // The box is in fractions of parent, or of the root when none is given. The label joins its
  // column's size group, so the row names in one column share a size.
  SceneObject& RowObject(int column, const std::string& name, Box box, const std::string& term,
                         SceneObject* parent = nullptr) {
    SceneObject& row = MenuElement(scene, parent ? *parent : *root, name, box);
    Text& label = MenuLabel(scene, row, "Label", {0, 0, kLabelRight - 0.02f, 1}, term, 20);  // one line each
    label.alignment = TextAnchor::MiddleLeft;
    TextSizeGroup::Join(out.columnLabels[column], label);
    return row;
  }

  // `term` is looked up, unless `figure` (a size, a share) is shown as it is.
  Button& OptionButton(SceneObject& parent, const std::string& name, Box box, const std::string& term,
                       Ref<SceneObject>* chosenMark = nullptr, bool figure = false,
                       const std::shared_ptr<TextSizeGroup>& captions = nullptr) {
    // Put together by hand instead of with MenuButton, because the state colours differ and the
    // optional mark has to be added between the face and the caption.
    SceneObject& o = MenuElement(scene, parent, name, box);
    auto& img = o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    Style(b, img);
    if (chosenMark) {  // under the caption, shown by the aids panel
      SceneObject& mark = MenuPanel(scene, o, "Chosen", {0, 0, 1, 1}, kChosen, false);
      // Leaves the pointer to the button's own image beneath the mark.
      mark.GetComponent<Image>()->raycastTarget = false;
      *chosenMark = mark;
    }
    Text& caption = figure ? MenuTextLabel(scene, o, "Label", {0.02f, 0, 0.98f, 1}, term, 15)
                           : MenuLabel(scene, o, "Label", {0.04f, 0, 0.96f, 1}, term, 22);
    // Without a group the caption is sized by itself, as for the Close button.
    if (captions) TextSizeGroup::Join(captions, caption);
    // Navigation follows the order in which the controls are built, so moving a row's call also
    // moves its place for the keys.
    out.navigator->order.emplace_back(b);
    return b;
  }

  // A row of value buttons for `key`; button n writes n.
  SceneObject& ValueRow(int column, int index, const std::string& key, const std::string& term,
                        const std::vector<std::string>& options, bool figures = false, int absentValue = 0) {
    // The position of an option is the number that gets stored, so reordering or inserting options
    // changes what already saved settings mean; new ones belong at the end.
    SceneObject& row = RowObject(column, "Row_" + key, RowBox(column, index), term);
    SceneObject& group = MenuElement(scene, row, "Options", {kLabelRight, 0, 1, 1});
    const auto captions = std::make_shared<TextSizeGroup>();
    auto& sel = group.AddComponent<SelectedButtonInt>();
    sel.prefsName = key;
    // Stands in for a key that has not been stored yet; -1 matches no button, so nothing is
    // marked.
    sel.absentValue = absentValue;
    SettingsScreen::Row r{key, {}};
    const float w = 1.0f / static_cast<float>(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
      // With three options w is 1/3, so the middle button runs from about 0.343 to 0.657 of the
      // group, leaving a gap of 0.02 to each neighbour.
      const float l = static_cast<float>(i) * w;
      Button& b = OptionButton(group, "Option" + std::to_string(i), {l + 0.01f, 0.04f, l + w - 0.01f, 0.96f}, options[i],
                               nullptr, figures, captions);
      auto& sb = b.gameObject().AddComponent<SettingsButton>();
      sb.prefName = key;
      sb.value = static_cast<int>(i);
      b.onClick.AddListener([ref = Ref<SettingsButton>(sb)] {
        if (ref) ref->OnClick();
      });
      sel.buttons.emplace_back(b.gameObject());
      r.buttons.emplace_back(b);
    }
    // Pushed once the row is complete; DisplayRows reads it back as out.rows.back() right after
    // the call.
    out.rows.push_back(std::move(r));
    return row;
  }

  // The three aids on one panel; each button writes 0 (on) or 1 (off).
  void AidsPanel(int column, int index) {
    // Covers three ordinary rows. From index 5 it reaches from the top of row 5, 0.56, to the
    // bottom of row 7, 0.388, so the next free index is 8.
    const Box first = RowBox(column, index), last = RowBox(column, index + 2);
    SceneObject& panel = MenuElement(scene, *root, "Aids", {first.left, last.bottom, first.right, first.top});
    auto& menu = panel.AddComponent<HelpersMenu>();
    const float h = 1.0f / 3;
    const char* keys[] = {setting::Abs.name, setting::Esp.name, setting::Tcs.name};
    for (int a = 0; a < 3; ++a) {
      const float top = 1 - static_cast<float>(a) * h;
      // These boxes are fractions of the panel, not of the screen: the first aid takes 0.697 to
      // 0.97 of its height. The setting's name also forms the label's term, so each aid needs a
      // text under "settings_" plus its key.
      SceneObject& row = RowObject(column, std::string("Row_") + keys[a], {0, top - h + 0.03f, 1, top - 0.03f},
                                   std::string("settings_") + keys[a], &panel);
      // Each list receives the mark of "On" first and that of "Off" second, so a mark's position
      // equals the value its button writes.
      std::vector<Ref<SceneObject>>& states = a == 0 ? menu.abs : a == 1 ? menu.esp : menu.tcs;
      SettingsScreen::Row r{keys[a], {}};
      const auto captions = std::make_shared<TextSizeGroup>();
      for (int v = 0; v < 2; ++v) {
        // Splits the part right of the label in two: "On" starts at 0.4 and "Off" at 0.7, each
        // drawn in by 0.006 on both sides.
        const float l = kLabelRight + static_cast<float>(v) * (1 - kLabelRight) / 2;
        Ref<SceneObject> mark;
        // Fills mark with the hidden orange panel, which is then handed to the aids menu below.
        Button& b = OptionButton(row, v == 0 ? "On" : "Off", {l + 0.006f, 0.04f, l + (1 - kLabelRight) / 2 - 0.006f, 0.96f},
                                 v == 0 ? "settings_on" : "settings_off", &mark, false, captions);
        auto& hs = b.gameObject().AddComponent<HelpersSettings>();
        hs.prefName = keys[a];
        hs.value = v;
        b.onClick.AddListener([ref = Ref<HelpersSettings>(hs)] {
          if (ref) ref->OnClick();
        });
        states.push_back(mark);
        r.buttons.emplace_back(b);
      }
      out.rows.push_back(std::move(r));
    }
  }

  // One button per language, each captioned in its own language.
  void LanguageRow(int column, int index) {
    // Works like ValueRow, but a button passes its language to the picker instead of writing its
    // position, so the order of the languages can change freely.
    SceneObject& row = RowObject(column, "Row_language", RowBox(column, index), "settings_language");
    SceneObject& group = MenuElement(scene, row, "Options", {kLabelRight, 0, 1, 1});
    const auto captions = std::make_shared<TextSizeGroup>();
    auto& picker = group.AddComponent<LanguagePicker>();
    const std::vector<std::string>& languages = Localization::Languages();
    SettingsScreen::Row r{LanguagePicker::kKey, {}};
    const float w = 1.0f / static_cast<float>(languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
      const float l = static_cast<float>(i) * w;
      Button& b = OptionButton(group, "Language_" + languages[i], {l + 0.01f, 0.04f, l + w - 0.01f, 0.96f},
                               "language_" + languages[i], nullptr, false, captions);
      // The language is copied into the listener, which therefore does not depend on the list or
      // the loop index.
      b.onClick.AddListener([p = Ref<LanguagePicker>(picker), language = languages[i]] {
        if (p) p->Choose(language);
      });
      picker.buttons.emplace_back(b);
      r.buttons.emplace_back(b);
    }
    out.rows.push_back(std::move(r));
  }

  // A switch: the track fills orange and the knob moves right while it is on, and a
  // word beside it says "On" or "Off", so neither colour nor shape alone tells the state.
  Toggle& ToggleRow(int column, int index, const std::string& key, const std::string& term, int absentValue = 0) {
    SceneObject& row = RowObject(column, "Row_" + key, RowBox(column, index), term);
    // The track takes 0.41 to 0.54 of the row; the rest, to the right, is for the word.
    constexpr float kTrackLeft = kLabelRight + 0.01f, kTrackRight = kLabelRight + 0.14f;
    SceneObject& box = MenuElement(scene, row, "Toggle", {kTrackLeft, 0.1f, kTrackRight, 0.9f});
    auto& img = box.AddComponent<Image>();
    RoundButton(img);
    auto& t = box.AddComponent<Toggle>();
    Style(t, img);
    SceneObject& fill = MenuPanel(scene, box, "Checkmark", {0.05f, 0.1f, 0.95f, 0.9f}, kChosen);
    fill.GetComponent<Image>()->raycastTarget = false;
    RoundButton(*fill.GetComponent<Image>());
    // The toggle is given the orange fill as the graphic for its on state; the grey track behind
    // it is what Style colours.
    t.graphic = *fill.GetComponent<Image>();
    // The knob and the word of each state, placed over the track and to its right.
    const float track = (kTrackRight - kTrackLeft) / (1 - kTrackLeft);  // of the state's width
    // Both versions are built in the same place and given to the toggle as its on and off objects.
    // The knob spans 55 to 92 percent of the track when on and 8 to 45 percent when off.
    for (const bool on : {true, false}) {
      SceneObject& state = MenuElement(scene, row, on ? "On" : "Off", {kTrackLeft, 0, 1, 1});
      const float knobLeft = on ? track * 0.55f : track * 0.08f;
      SceneObject& knob = MenuPanel(scene, state, "Knob", {knobLeft, 0.22f, knobLeft + track * 0.37f, 0.78f}, kText);
      // The knob lies over the track, so it must not take the pointer from the switch.
      knob.GetComponent<Image>()->raycastTarget = false;
      RoundButton(*knob.GetComponent<Image>());
      MenuLabel(scene, state, "State", {track + 0.04f, 0, 0.98f, 1}, on ? "settings_on" : "settings_off", 20)
          .alignment = TextAnchor::MiddleLeft;
      (on ? t.onState : t.offState) = state;
    }
    auto& bound = box.AddComponent<TogleForPlayerPrefs>();
    bound.playerPrefsName = key;
    // The state to assume while the key is absent: vsync passes 1 and so starts on, whereas
    // fullscreen keeps the default 0.
    bound.defaultValue = absentValue;
    bound.toggle = t;
    out.navigator->order.emplace_back(t);
    out.toggles.emplace_back(t);
    return t;
  }

  // Fullscreen, the window's size (the sizes the display holds), vsync and the
  // interface scale; each change applies at once.
  void DisplayRows(int column, int index) {
    // The listeners outlive this function, so they carry a copy of this pointer instead of a
    // reference to a local; the engine has to outlive the screen.
    Engine* engine = &scene.engine();
    auto changed = [engine] { DisplaySettings::Of(*engine).Changed(); };
    ToggleRow(column, index, DisplaySettings::kFullscreenKey, "settings_fullscreen")
        .onValueChanged.AddListener([changed](bool) { changed(); });
    std::vector<std::string> sizes;
    for (const WindowSize& s : DisplaySettings::kWindowSizes)
      sizes.push_back(std::to_string(s.width) + "×" + std::to_string(s.height));
    // None is marked until one is chosen: the window has the size it opened with.
    ValueRow(column, index + 1, DisplaySettings::kWindowSizeKey, "settings_window_size", sizes, true, -1);
    const DisplayControl* display = engine->service<DisplayControl>();
    // Refers to the row ValueRow has just pushed. The interface scale's row, added further down,
    // may move the vector's contents, so this reference must not be used after that.
    const std::vector<Ref<Button>>& sizeButtons = out.rows.back().buttons;
    for (size_t i = 0; i < sizeButtons.size(); ++i) {
      sizeButtons[i]->onClick.AddListener(changed);
      // A size that does not fit is hidden, not left out, so the remaining buttons keep their
      // places and their stored numbers still match kWindowSizes.
      if (!DisplaySettings::Holds(display, DisplaySettings::kWindowSizes[i])) sizeButtons[i]->gameObject().SetActive(false);
    }
    ToggleRow(column, index + 2, DisplaySettings::kVsyncKey, "settings_vsync", 1)
        .onValueChanged.AddListener([changed](bool) { changed(); });
    std::vector<std::string> scales;
    for (const int percent : DisplaySettings::kInterfacePercents) scales.push_back(std::to_string(percent) + " %");
    // What gets stored is the button's position in the list, not the percentage, and the default
    // is given in the same terms.
    ValueRow(column, index + 3, DisplaySettings::kInterfaceScaleKey, "settings_interface_scale", scales, true,
             DisplaySettings::kInterfaceScaleDefault);
    for (const Ref<Button>& button : out.rows.back().buttons) button->onClick.AddListener(changed);
  }

  // The row is handed out through rowOut because the component that handles the slider is added to
  // the row, not to the slider's object.
  Slider& SliderRow(int column, int index, const std::string& name, const std::string& term, float min, float max,
                    SceneObject** rowOut = nullptr) {
    SceneObject& row = RowObject(column, "Row_" + name, RowBox(column, index), term);
    if (rowOut) *rowOut = &row;
    SceneObject& o = MenuElement(scene, row, "Slider", {kLabelRight + 0.01f, 0.2f, 0.97f, 0.8f});
    auto& bg = o.AddComponent<Image>();
    auto& s = o.AddComponent<Slider>();
    Style(s, bg);
    SceneObject& fillArea = MenuElement(scene, o, "FillArea", {0, 0, 1, 1});
    SceneObject& fill = MenuPanel(scene, fillArea, "Fill", {0, 0, 1, 1}, kChosen);
    fill.GetComponent<Image>()->raycastTarget = false;
    // Reaches 0.3 beyond the slider above and below, so the handle stands 1.6 times as high as the
    // bar.
    SceneObject& handleArea = MenuElement(scene, o, "HandleArea", {0, -0.3f, 1, 1.3f});
    SceneObject& handle = MenuPanel(scene, handleArea, "Handle", {0, 0, 0, 1}, kText);
    handle.GetComponent<Image>()->raycastTarget = false;
    // The handle's box has no width of its own; this gives it a fixed 14 units whatever the length
    // of the slider.
    if (auto* rt = handle.GetComponent<RectTransform>()) rt->sizeDelta = {14, 0};
    s.fillRect = *fill.GetComponent<RectTransform>();
    s.handleRect = *handle.GetComponent<RectTransform>();
    // Sets the range but no value. The traffic sliders get theirs from the stored settings in
    // BuildSettingsScreen, which has to come after this.
    s.SetRange(min, max);
    out.navigator->order.emplace_back(s);
    return s;
  }
};

}  // namespace

SettingsScreen BuildSettingsScreen(Scene& scene, const Ref<SceneObject>& trafficTracks) {
  SettingsScreen out;
  // Has to come before the first row, since each row's label joins one of these groups.
  for (auto& group : out.columnLabels) group = std::make_shared<TextSizeGroup>();
  SceneObject& canvas = scene.CreateObject("SettingsCanvas");
  canvas.AddComponent<RectTransform>();
  Canvas& c = canvas.AddComponent<Canvas>();
  c.sortingOrder = 3;  // above the menus
  c.referenceResolution = {1280, 720};
  out.canvas = canvas;
  SceneObject& root = MenuPanel(scene, canvas, "Settings", {}, {0.03f, 0.04f, 0.06f, 1}, false);
  // Panels opened from the screen draw on a canvas of their own above it, so that the
  // screen's texts do not show through their shade.
  SceneObject& overlay = scene.CreateObject("SettingsOverlayCanvas");
  overlay.AddComponent<RectTransform>();
  Canvas& over = overlay.AddComponent<Canvas>();
  over.sortingOrder = 4;
  over.referenceResolution = {1280, 720};
  out.overlay = overlay;
  out.root = root;
  auto& nav = root.AddComponent<SettingsNavigator>();
  // Must be set before Builder makes a control, because each one is added to the order through it.
  out.navigator = nav;
  MenuLabel(scene, root, "Title", {0.03f, 0.9f, 0.28f, 0.98f}, "settings_title", 40).alignment = TextAnchor::MiddleLeft;
  Builder b{scene, out, &root};

  // Driving. The gearbox and the sensitivity share a place: only one shows.
  SceneObject& steering = b.ValueRow(0, 0, setting::Controls.name, "settings_steering", {"settings_buttons", "settings_tilt"});
  SceneObject& gearbox = b.ValueRow(0, 1, setting::Transmission.name, "settings_gearbox", {"settings_automatic", "settings_manual"});
  SceneObject* sensitivityRow = nullptr;
  Slider& sens = b.SliderRow(0, 1, setting::Sensitivity.name, "settings_sensitivity", 0, 1, &sensitivityRow);
  auto& sc = sensitivityRow->AddComponent<SensitivityController>();
  sc.sensitivitySlider = sens;
  // The moved value is ignored here; the controller was given the slider itself, unlike the
  // traffic components below, which receive the value.
  sens.onValueChanged.AddListener([ref = Ref<SensitivityController>(sc)](float) {
    if (ref) ref->ChangeSensitivity();
  });
  out.sensitivitySlider = sens;
  auto& options = steering.AddComponent<SelectedControls>();
  options.transmission = gearbox;
  options.sensitivity = *sensitivityRow;
  out.steeringOptions = options;
  out.transmission = gearbox;
  out.sensitivity = *sensitivityRow;
  // The front row is the steering because its ValueRow call came first. A value row added before
  // it would hook Apply to the wrong buttons.
  for (const Ref<Button>& button : out.rows.front().buttons)
    button->onClick.AddListener([ref = Ref<SelectedControls>(options)] {
      if (ref) ref->Apply();
    });
  b.ValueRow(0, 2, setting::SliderThrottle.name, "settings_pedals", {"settings_buttons", "settings_sliders"});
  b.ValueRow(0, 3, setting::WheelDrive.name, "settings_wheeldrive", {"settings_rear", "settings_all", "settings_front"});
  b.ValueRow(0, 4, setting::Difficulty.name, "settings_difficulty", {"settings_normal", "settings_arcade"});
  // Takes indices 5, 6 and 7.
  b.AidsPanel(0, 5);
  b.ValueRow(0, 8, setting::Hands.name, "settings_hands", {"settings_show", "settings_hide"});
  // The traffic sliders hand their value to the spawners of every traffic track.
  SettingsStore& prefs = scene.engine().prefs();
  SceneObject* densityRow = nullptr;
  Slider& density = b.SliderRow(0, 9, setting::TrafficAmount.name, "settings_traffic_density", 0, 1, &densityRow);
  auto& dc = densityRow->AddComponent<TrafficVolumeCustomize>();
  dc.trackSelector = trafficTracks;
  // The stored number of cars is held to 0..kMaxCarsPerLane and then converted to the slider's
  // 0..1. It is set without notifying and before the listener is added, so building the screen
  // does not count as a change by the player.
  density.SetValueWithoutNotify(TrafficSettings::VolumeToSlider(
      GetIntInRange(prefs, TrafficSettings::kVolumeKey, TrafficSettings::kVolumeDefault, 0, TrafficSettings::kMaxCarsPerLane)));
  density.onValueChanged.AddListener([ref = Ref<TrafficVolumeCustomize>(dc)](float v) {
    if (!ref) return;
    // The component takes its input from this field, so it has to be filled before the call.
    ref->value = v;
    ref->TrafficVolumeChange();
  });
  SceneObject* speedRow = nullptr;
  // The slider works in the stored unit, so no conversion is needed. Its ends are written out here
  // while the stored value is held to kSpeedMin and kSpeedMax, so a change to one pair should be
  // checked against the other.
  Slider& speed = b.SliderRow(0, 10, setting::TrafficSpeed.name, "settings_traffic_speed", 0.5f, 1.5f, &speedRow);
  auto& spc = speedRow->AddComponent<TrafficSpeedCustomize>();
  spc.trackSelector = trafficTracks;
  speed.SetValueWithoutNotify(GetFloatInRange(prefs, TrafficSettings::kSpeedKey, TrafficSettings::kSpeedDefault,
                                                        TrafficSettings::kSpeedMin, TrafficSettings::kSpeedMax));
  speed.onValueChanged.AddListener([ref = Ref<TrafficSpeedCustomize>(spc)](float v) {
    if (!ref) return;
    ref->value = v;
    ref->TrafficSpeedChange();
  });
  out.trafficDensity = density;
  out.trafficSpeed = speed;
  out.density = dc;
  out.speed = spc;
  // Just a labelled row without a control; the caller gets it as cloudSlot and can fill the right
  // part.
  SceneObject& cloud = b.RowObject(0, "CloudSlot", RowBox(0, 11), "settings_cloud");
  out.cloudSlot = cloud;
  b.LanguageRow(0, 12);

  // Graphics, the display, sound.
  b.ValueRow(1, 0, setting::Graphics.name, "settings_graphics", {"settings_low", "settings_middle", "settings_high"});
  b.ToggleRow(1, 1, setting::Shadows.name, "settings_shadows", kShadowsDefault);
  b.ToggleRow(1, 2, setting::ThirtyFps.name, "settings_30fps");
  b.ToggleRow(1, 3, setting::LightingEffects.name, "settings_lightingeffects");
  // Takes indices 4 to 7, which is why the engine sound follows at 8.
  b.DisplayRows(1, 4);
  b.ValueRow(1, 8, setting::EngineSoundType.name, "settings_enginesound", {"settings_synth", "settings_recorded"});
  // The master volume, then the music, then the sounds of the run; `volumes` stays in VolumeType order.
  const char* volumeTerms[] = {"settings_volume", "settings_engine_volume", "settings_traffic_volume",
                               "settings_overtake_volume", "settings_music_volume"};
  // The order on screen, which is separate from the enum's order. The terms above are looked up by
  // the enum's value, so they must follow VolumeType and not this list.
  const VolumeType shown[] = {VolumeType::global, VolumeType::music, VolumeType::engine, VolumeType::traffic,
                              VolumeType::overtake};
  // Sized in advance because the slots are filled by type and not in row order. This holds as long
  // as the types listed have the values 0 to 4, each appearing once.
  out.volumes.resize(std::size(shown));
  for (int row = 0; row < static_cast<int>(std::size(shown)); ++row) {
    const VolumeType type = shown[row];
    SceneObject* rowObject = nullptr;
    // The five sliders take indices 9 to 13, the last places in the column.
    Slider& s = b.SliderRow(1, 9 + row, VolumeKey(type), volumeTerms[static_cast<int>(type)], 0, 1, &rowObject);
    auto& vc = rowObject->AddComponent<VolumeController>();
    vc.volumeSlider = s;
    vc.volumeType = type;
    s.onValueChanged.AddListener([ref = Ref<VolumeController>(vc)](float) {
      if (ref) ref->ChangeVolume();
    });
    out.volumes[static_cast<size_t>(type)] = s;
  }

  // Made last, so it ends the navigation order although it stands at the top.
  Button& close = b.OptionButton(root, "Close", {0.78f, 0.9f, 0.97f, 0.98f}, "close");
  close.GetComponent<Image>()->color = kPrimary;
  // OptionButton leaves a white face with a grey resting tint. Close swaps the two, so at rest it
  // shows the orange face unchanged, and the other state tints now act on orange.
  close.colors.normalColor = Color::white();
  // Closing the screen closes what it opened too.
  close.onClick.AddListener([r = Ref<SceneObject>(root), o = Ref<SceneObject>(overlay)] {
    SetActiveIfAlive(r, false);
    // Switches off the panels on the overlay and not the overlay itself, so a panel can be shown
    // again later just by activating it.
    if (o)
      for (Transform* child : o->transform().children()) child->gameObject().SetActive(false);
  });
  out.close = close;
  // The same button serves as the navigator's way back and as the pop-up's close button, so both
  // routes also close the overlay's panels.
  nav.back = close;
  // Escape closes it like every pop-up (and then does not also resume a paused run).
  root.AddComponent<PopupPanel>().closeButton = close;
  return out;
}

}  // namespace tv::scene
