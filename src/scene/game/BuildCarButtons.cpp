/*
 * Adds the nitro, slow-motion and light buttons to the driving controls' canvas and returns
 * references to them. Nitro and slow motion share one template for face, icon, caption, audio
 * source and fade settings; the clips and tint image are set afterwards, because their field names
 * differ or each button needs its own. The tint images sit on a separate canvas sorted below the
 * controls. The controls' canvas must exist before the call, and so must its ControllButtons
 * component if that is to learn of the two slow-motion buttons.
 */
#include "scene/game/BuildCarButtons.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "car/boost/BoostButtons.h"
#include "car/controls/ControllButtons.h"
#include "car/lights/LightButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/hud/DrivingControlsUi.h"
#include "run/RunLinks.h"
#include "scene/menus/MenuWidgets.h"

namespace tv::scene {

namespace {

constexpr Color kFace{0.1f, 0.1f, 0.12f, 0.45f};

// Both anchors are the same point, so `size` is the element's real size and does not grow with the
// parent, and `position` is an offset from that point.
SceneObject& Element(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& o = s.CreateObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

// A caption across the bottom of `on`, under its icon.
void Label(Scene& s, SceneObject& on, const std::string& text, int size, Color colour) {
  SceneObject& o = s.CreateObject("Label", &on.transform());
  o.AddComponent<RectTransform>().SetAnchors({0.03f, 0.02f}, {0.97f, 0.38f});
  // With the anchors spread apart, a zero sizeDelta makes the label exactly the anchored share of
  // its parent, whatever the parent's size.
  o.GetComponent<RectTransform>()->sizeDelta = {0, 0};
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = TextAnchor::MiddleCenter;
  t.wrap = false;
  t.color = colour;
}

// A hold-to-use button with its icon and caption, tint, sounds and the audio source
// that plays them.
template <class B>
B& Boost(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, VectorIcon::Shape icon,
         const char* term, PlayerRun& run, Color tint, const TexturePtr& screen) {
  SceneObject& o = Element(s, name, parent, anchor, position, {130, 70});
  auto& face = o.AddComponent<Image>();
  face.color = kFace;
  RoundButton(face);
  MenuIcon(s, o, "Icon", {0.2f, 0.36f, 0.8f, 0.96f}, icon, {1, 1, 1, 0.92f});
  Label(s, o, MenuText(s, term), 16, {1, 1, 1, 0.9f});
  auto& source = o.AddComponent<AudioSource>();
  // The source must stay silent when the scene loads; it is there for the button's on and off
  // clips.
  source.playOnAwake = false;
  auto& b = o.AddComponent<B>();
  b.selectedGameCar = &run;
  b.colorFade = tint;
  b.textureFade = screen;
  b.timeFadeIn = 0.6f;
  b.timeFadeOut = 0.35f;
  return b;
}

// The held buttons' tint: clear in the middle, deepening towards the edges and most
// in the corners, so the road ahead stays readable.
TexturePtr VignetteFade() {
  // White everywhere, with only alpha varying, so the hue is left to the button's tint. Alpha is 0
  // up to r = 0.3, then eases in by smoothstep. At the middle of a screen edge r = 0.71, so t =
  // 0.58 and alpha is about 0.62; in a corner it is 1.
  return Texture::Generate(64, 64, [](float u, float v) {
    const float dx = (u - 0.5f) * 2, dy = (v - 0.5f) * 2;
    const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);  // 0 centre, 1 corner
    const float t = std::clamp((r - 0.3f) / 0.7f, 0.0f, 1.0f);
    return Color(1, 1, 1, t * t * (3 - 2 * t));
  });
}

// An image over the whole screen, under every canvas of the run's interface.
Image& TintLayer(Scene& s, SceneObject& canvas, const char* name) {
  SceneObject& o = s.CreateObject(name, &canvas.transform());
  o.AddComponent<RectTransform>().Stretch();
  Image& img = o.AddComponent<Image>();
  // The image covers the whole screen, so as a raycast target it could take touches meant for the
  // controls.
  img.raycastTarget = false;
  img.enabled(false);
  return img;
}

// The light buttons' face: a translucent plate that the button's colour tints.
TexturePtr LightFace() {
  return Texture::Generate(16, 16, [](float u, float v) {
    // The brighter border is a tenth of each side: on a 90 by 56 button, 9 units at the sides and
    // 5.6 at top and bottom.
    const bool edge = u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f;
    return edge ? Color(0.9f, 0.9f, 0.9f, 0.8f) : Color(0.35f, 0.35f, 0.38f, 0.55f);
  });
}

template <class B>
SceneObject& LightButtonAt(Scene& s, const char* name, Transform& parent, float x, VectorIcon::Shape icon,
                           const TexturePtr& face) {
  // Measured from the lower left corner. Callers step x by 100 for a width of 90, which leaves
  // gaps of 10.
  SceneObject& o = Element(s, name, parent, {0, 0}, {x, 235}, {90, 56});
  auto& img = o.AddComponent<Image>();
  img.sprite = face;
  MenuIcon(s, o, "Icon", {0.1f, 0.1f, 0.9f, 0.9f}, icon);
  o.AddComponent<B>();
  return o;
}

}  // namespace

CarButtons BuildCarButtons(Scene& s, const DrivingControlsUi& ui, PlayerRun& run) {
  CarButtons out;
  // Without a canvas nothing is created and every reference in the result stays empty.
  if (!ui.canvas) return out;
  Transform& root = ui.canvas->transform();
  const TexturePtr screen = VignetteFade();
  SceneObject& tints = s.CreateObject("ScreenTint");
  tints.AddComponent<RectTransform>();
  tints.AddComponent<Canvas>().sortingOrder = -1;  // under the run's interface
  const std::shared_ptr<const AudioClip> on = MakeWhooshClip(7), off = MakeClickClip();

  // Nitro above the brake; slow motion beside it, or on the left when steering by tilt.
  auto& nitro = Boost<Nitro>(s, "Nitro", root, {1, 0}, {-245, 235}, VectorIcon::Shape::Nitro, "shop_nitro", run, {0.3f, 0.6f, 1, 0.55f}, screen);
  nitro.tintImage = TintLayer(s, tints, "NitroTint");
  nitro.audioClipNitroOn = on;
  nitro.audioClipNitroOff = off;
  out.nitro = nitro.gameObject();
  // Kept on the canvas object, not on the button, so it does not depend on the button's own object
  // being active.
  root.gameObject().AddComponent<ActivateNitro>().nitro = out.nitro;

  SceneObject& slow = s.CreateObject("SlowMotion", &root);
  // Stretched over the whole canvas, so the spots below can anchor to its corners as if they were
  // the canvas's own.
  slow.AddComponent<RectTransform>().Stretch();
  out.slowMotion = slow;
  SceneObject& rightSpot = Element(s, "SlowMotionRightSpot", slow.transform(), {1, 0}, {-245, 235}, {0, 0});
  // The spot has no size, so the button's centre anchor falls on the spot itself and the offsets
  // add up: (0, 100) plus (100, 0) puts the left button at (100, 100) from the lower left corner.
  SceneObject& leftSpot = Element(s, "SlowMotionLeftSpot", slow.transform(), {0, 0}, {0, 100}, {0, 0});
  const Color slowTint{0.15f, 0.35f, 0.5f, 0.75f};
  auto& right = Boost<Slowmotion>(s, "SlowMotionRight", rightSpot.transform(), {0.5f, 0.5f}, {0, 0},
                                  VectorIcon::Shape::SlowMotion, "shop_slow_motion", run, slowTint, screen);
  auto& left = Boost<Slowmotion>(s, "SlowMotionLeft", leftSpot.transform(), {0.5f, 0.5f}, {100, 0},
                                 VectorIcon::Shape::SlowMotion, "shop_slow_motion", run, slowTint, screen);
  // One layer per button, so the left and right fades never write to the same image.
  right.tintImage = TintLayer(s, tints, "SlowMotionRightTint");
  left.tintImage = TintLayer(s, tints, "SlowMotionLeftTint");
  for (Slowmotion* b : {&left, &right}) {
    b->audioSlowMotionOn = on;
    b->audioSlowMotionOff = off;
    // Pitch belongs to the source, so the clips shared with nitro are unchanged there, while both
    // the on and off sounds drop here.
    if (auto* source = b->GetComponent<AudioSource>()) source->pitch = 0.6f;  // a deeper sweep than the nitro's
  }
  out.slowmotionLeft = left;
  out.slowmotionRight = right;
  root.gameObject().AddComponent<ActivateSlowMotion>().slowMotion = out.slowMotion;
  // Optional: if the canvas has no ControllButtons, both slow-motion buttons simply stay as built.
  if (auto* which = root.gameObject().GetComponent<ControllButtons>()) {
    which->slowmotionleft = left.gameObject();
    which->slowmotionright = right.gameObject();
  }

  // The light buttons in a row above the steering buttons.
  const TexturePtr face = LightFace();
  out.leftIndicator = LightButtonAt<LeftIndicatorButton>(s, "LeftIndicator", root, 60, VectorIcon::Shape::ArrowLeft, face);
  out.headlight = LightButtonAt<HeadlightButton>(s, "Headlights", root, 160, VectorIcon::Shape::Lights, face);
  out.hazard = LightButtonAt<WarningIndicatorButton>(s, "Hazard", root, 260, VectorIcon::Shape::Hazard, face);
  out.rightIndicator = LightButtonAt<RightIndicatorButton>(s, "RightIndicator", root, 360, VectorIcon::Shape::ArrowRight, face);
  return out;
}

}  // namespace tv::scene
