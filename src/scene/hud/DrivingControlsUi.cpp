#include "scene/hud/DrivingControlsUi.h"

#include <vector>

#include "car/DrivingControls.h"
#include "car/controls/ControllButtons.h"
#include "car/controls/GearMonitor.h"
#include "car/controls/TouchPads.h"
#include "platform/core/SceneObject.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "run/RunLinks.h"

namespace tv {

namespace {

// Translucent so the road stays visible under the thumbs.
constexpr Color kButtonColor{0.1f, 0.1f, 0.12f, 0.45f};
constexpr Color kLabelColor{1, 1, 1, 0.9f};

RectTransform& Element(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& o = s.CreateObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

// The caption of localisation `term`.
void Label(Scene& s, SceneObject& on, const char* term, int size) {
  SceneObject& o = s.CreateObject("Label", &on.transform());
  o.AddComponent<RectTransform>().Stretch();
  Text& t = o.AddComponent<Text>();
  o.AddComponent<LocalizedText>().term = term;
  t.fontSize = size;
  t.alignment = TextAnchor::MiddleCenter;
  t.wrap = false;
  t.color = kLabelColor;
}

// A translucent rounded button face with its label and its control component.
template <class Control>
SceneObject& Button(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    const char* text, PlayerRun& run) {
  SceneObject& o = Element(s, name, parent, anchor, position, size).gameObject();
  Image& face = o.AddComponent<Image>();
  face.color = kButtonColor;
  face.cornerRadius = 0.2f;
  o.AddComponent<Control>().selectedGameCar = &run;
  if (*text) Label(s, o, text, 22);
  return o;
}

// A drawn icon in the middle half of a button.
void Icon(Scene& s, SceneObject& on, VectorIcon::Shape shape) {
  SceneObject& o = s.CreateObject("Icon", &on.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  rt.sizeDelta = {0, 0};
  VectorIcon& icon = o.AddComponent<VectorIcon>();
  icon.shape = shape;
  icon.color = kLabelColor;
}

// A pedal's slider: a fill that rises from the pedal's bottom as far as it is pressed,
// under the label. It takes no pointer itself: the pedal reads the finger and sets it.
Slider& PedalSlider(Scene& s, SceneObject& pedal) {
  SceneObject& o = s.CreateObject("Slider", &pedal.transform());
  o.AddComponent<RectTransform>().Stretch();
  Slider& slider = o.AddComponent<Slider>();
  slider.direction = Slider::Direction::BottomToTop;
  SceneObject& fill = s.CreateObject("Fill", &o.transform());
  fill.AddComponent<RectTransform>().Stretch();
  Image& face = fill.AddComponent<Image>();
  face.cornerRadius = 0.2f;
  face.raycastTarget = false;
  face.color = Color(1, 1, 1, 0);  // idle: nothing shows until the pedal tints it
  slider.fillRect = *fill.GetComponent<RectTransform>();
  slider.SetValueWithoutNotify(0);
  const std::vector<Transform*> children = pedal.transform().children();
  for (Transform* c : children)
    if (c->gameObject().name() == "Label") c->SetAsLastSibling();  // the caption stays readable over the fill
  return slider;
}

}  // namespace

DrivingControlsUi BuildDrivingControls(Scene& s, PlayerRun& run) {
  DrivingControlsUi ui;
  if (!s.FindObjectOfType<EventSystem>()) s.CreateObject("EventSystem").AddComponent<EventSystem>();

  // Built inactive so ControllButtons sees its references filled when it is enabled.
  SceneObject& canvas = s.CreateObject("DrivingControls", nullptr, false);
  canvas.AddComponent<RectTransform>();
  Canvas& c = canvas.AddComponent<Canvas>();
  c.sortingOrder = 10;
  c.referenceResolution = {1280, 720};
  Transform& root = canvas.transform();
  ui.canvas = &canvas;

  const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
  // Groups covering the whole screen, so their children anchor to its corners.
  auto group = [&](const char* name) {
    SceneObject& g = s.CreateObject(name, &root);
    g.AddComponent<RectTransform>().Stretch();
    return &g;
  };
  ui.steering = group("Steering");
  ui.turnLeft = &Button<TurnLeft>(s, "TurnLeft", ui.steering->transform(), bottomLeft, {100, 100}, {150, 150}, "", run);
  ui.turnRight = &Button<TurnRight>(s, "TurnRight", ui.steering->transform(), bottomLeft, {270, 100}, {150, 150}, "", run);
  Icon(s, *ui.turnLeft, VectorIcon::Shape::ArrowLeft);
  Icon(s, *ui.turnRight, VectorIcon::Shape::ArrowRight);

  ui.throttle = &Button<Throttle>(s, "Throttle", root, bottomRight, {-95, 130}, {130, 220}, "pad_gas", run);
  ui.brake = &Button<Brake>(s, "Brake", root, bottomRight, {-245, 100}, {130, 160}, "pad_brake", run);
  Slider& throttleSlider = PedalSlider(s, *ui.throttle);
  Slider& brakeSlider = PedalSlider(s, *ui.brake);
  ui.throttle->GetComponent<Throttle>()->slider = throttleSlider;
  ui.brake->GetComponent<Brake>()->slider = brakeSlider;
  ui.throttleSlider = &throttleSlider.gameObject();
  ui.brakeSlider = &brakeSlider.gameObject();
  ui.handbrake = &Button<HandBrake>(s, "HandBrake", root, bottomRight, {-395, 80}, {130, 120}, "pad_handbrake", run);

  ui.shifting = group("Shifting");
  ui.gearUp = &Button<GearUp>(s, "GearUp", ui.shifting->transform(), bottomRight, {-95, 420}, {110, 90}, "pad_gear_up", run);
  ui.gearDown = &Button<GearDown>(s, "GearDown", ui.shifting->transform(), bottomRight, {-95, 300}, {110, 90}, "pad_gear_down", run);
  // The speed and the gear show with the automatic gearbox too, so they stay outside the
  // shift group; in every view, each under its caption.
  RectTransform& gear = Element(s, "GearLabel", root, bottomRight, {-210, 345}, {90, 120});
  Image& gearFace = gear.gameObject().AddComponent<Image>();
  gearFace.color = Color(1, 1, 1, 0.6f);
  gearFace.cornerRadius = 0.2f;
  // A figure (`term` empty) or a caption in the player's language.
  auto text = [&](const char* name, Vector2 min, Vector2 max, int size, const char* term) -> Text& {
    SceneObject& o = s.CreateObject(name, &gear.transform());
    auto& box = o.AddComponent<RectTransform>();
    box.Stretch();
    box.SetAnchors(min, max);
    Text& t = o.AddComponent<Text>();
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    t.color = Color(0.05f, 0.05f, 0.06f, 1);
    if (*term)
      o.AddComponent<LocalizedText>().term = term;
    return t;
  };
  Text& speedText = text("SpeedText", {0, 0.5f}, {1, 0.98f}, 34, "");
  speedText.text = "0";
  text("SpeedUnit", {0, 0.33f}, {1, 0.5f}, 15, "hud_speed_unit");
  text("GearCaption", {0.02f, 0.03f}, {0.64f, 0.31f}, 13, "hud_gear");
  Text& gearText = text("GearText", {0.64f, 0.02f}, {0.98f, 0.32f}, 28, "");
  auto& monitor = gearText.gameObject().AddComponent<GearMonitor>();
  monitor.uiText = &gearText;
  monitor.speedText = &speedText;
  ui.gearLabel = &gearText.gameObject();

  auto& which = canvas.AddComponent<ControllButtons>();
  which.controls = ui.steering;
  which.transmission = ui.shifting;
  which.throttleButton = ui.throttle;
  which.brakeButton = ui.brake;
  which.throttleSlider = ui.throttleSlider;
  which.brakeSlider = ui.brakeSlider;
  canvas.AddComponent<TouchPads>().pads = {*ui.throttle, *ui.brake, *ui.handbrake, *ui.steering, *ui.shifting};
  canvas.SetActive(true);
  return ui;
}

}  // namespace tv
