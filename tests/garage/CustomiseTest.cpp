// The customise screen's controls: colour sliders stored per car and channel and
// re-applied at once, the skin palette's pick, the viewport moves and the
// suspension sliders.
#include <gtest/gtest.h>

#include "cameras/MouseOrbit.h"
#include "garage/CharacterSelect.h"
#include "garage/colours/SkinColorPalette.h"
#include "garage/colours/ViewportMoves.h"
#include "garage/colours/rgbcarcolor.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "GarageFixture.h"

namespace tv::test {
namespace {

// Adds a builder for colour sliders to the garage fixture. Each control works on the selected car
// and finds the garage through the object it is given.
class Customise : public GarageFixture {
 protected:
  // A slider with its colour control, switched on (which shows the stored value).
  Slider& ColourSlider(carselector& g, rgbcarcolor::ColorType type, rgbcarcolor::RGB channel) {
    // Created switched off, because the control reads its stored value when it is switched on. By
    // then it must know its garage, look and channel.
    SceneObject& o = Obj("ColourSlider", false);
    auto& slider = o.AddComponent<Slider>();
    auto& c = o.AddComponent<rgbcarcolor>();
    c.colorSelect = g.gameObject();
    c.colorType = type;
    c.rgb = channel;
    o.SetActive(true);
    return slider;
  }
};

TEST_F(Customise, ColourSlidersStorePerCarAndChannelAndReapplyAtOnce) {
  using T = rgbcarcolor::ColorType;
  using C = rgbcarcolor::RGB;
  prefs().SetInt("selectedcar", 2);
  prefs().SetInt("currentcar2status", 1);
  prefs().SetInt("currentcar2wheel", 3);  // a custom set, so the wheel colour applies
  carselector& g = OpenGarage();
  ExpectColor(EntryById(g, 2).material->color(), {0.9f, 0.9f, 0.9f, 1}, "a fresh car's paint");
  // look | channel | shown before | key written
  struct Row { T type; C channel; float shown; const char* key; } rows[] = {
      {T::car, C::r, 1, "2rc"},          {T::wheel, C::g, 1, "2gw"},        {T::wheel, C::a, 1, "2aw"},
      {T::windows, C::b, 0.3f, "2bwindows"}, {T::windows, C::a, 0.3f, "2awindows"}, {T::light, C::r, 1, "2rlight"},
  };
  for (const Row& r : rows) {
    Slider& s = ColourSlider(g, r.type, r.channel);
    // What a slider shows for a missing key is not always what the material uses. The window's
    // blue slider starts at 0.3, while the glass itself has 0 blue.
    EXPECT_FLOAT_EQ(s.value(), r.shown) << r.key << " shows its default and stores nothing";
    EXPECT_FALSE(prefs().HasKey(r.key)) << r.key;
    // Setting the value from code notifies the control just as a drag does, so this one line
    // covers both the storing and the new look.
    s.value(0.4f);
    EXPECT_FLOAT_EQ(prefs().GetFloat(r.key), 0.4f) << r.key;
  }
  // Moving one paint slider applies all three channels, with 1 for those not stored. The fresh
  // car's 0.9 is therefore gone for now, although only "2rc" was written.
  ExpectColor(EntryById(g, 2).material->color(), {0.4f, 1, 1, 1}, "paint: the moved channel, 1 for the others");
  ExpectColor(g.wheelMaterial->color(), {1, 0.4f, 1, 1}, "wheel colour");
  // The wheel's alpha slider does not make the rim transparent. It scales the shine: 0.7 x 0.4 =
  // 0.28 in all four channels, while the colour keeps alpha 1.
  ExpectColor(g.wheelMaterial->GetColor("_SpecColor"), {0.28f, 0.28f, 0.28f, 0.28f}, "wheel shine 0.7 x 0.4");
  ExpectColor(g.windowsMaterial->color(), {0, 0, 0.4f, 0.4f}, "windows: the garage's own defaults for the rest");
  EXPECT_FALSE(prefs().HasKey("2rwindows")) << "only the moved window channels are stored";
  ExpectColor(g.selectedGameCar->GetComponent<PlayerLight>()->headLightsColorCorrector, {0.4f, 1, 1, 1}, "headlights");
  EXPECT_FALSE(prefs().HasKey("0rc")) << "another car's keys stay untouched";
  // The next car on show comes back in its stored colours.
  g.NextCar();
  g.PrevCar();
  // Re-creation starts from the car's own paint, so the channels that were never stored return to
  // 0.9 and only red keeps 0.4.
  ExpectColor(EntryById(g, 2).material->color(), {0.4f, 0.9f, 0.9f, 1}, "re-created from the keys");
}

TEST_F(Customise, ThePalettePicksOnlyOpaqueColours) {
  SceneObject& canvas = Obj("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  SceneObject& pic = scene().CreateObject("Palette", &canvas.transform(), false);
  auto& rt = pic.AddComponent<RectTransform>();
  // With the anchors and the pivot at the lower left corner, the picture covers 100 to 228 on both
  // axes. The pointer positions below depend on this.
  rt.SetAnchors({0, 0}, {0, 0});
  rt.pivot = {0, 0};
  rt.anchoredPosition = {100, 100};
  rt.sizeDelta = {128, 128};  // drawn at half size
  auto& img = pic.AddComponent<Image>();
  // Left half opaque, right half half-transparent; brighter towards the top.
  img.sprite = Texture::Generate(256, 256, [](float u, float v) { return Color(0.2f + 0.6f * v, 0.4f, 0.3f, u < 0.5f ? 1.0f : 0.5f); });
  auto& palette = pic.AddComponent<SkinColorPalette>();
  palette.bodyMaterial = std::make_shared<Material>("Skin", "Body");
  palette.colorPreview = Obj("Swatch").AddComponent<Image>();
  pic.SetActive(true);
  ExpectColor(palette.colorPreview->color, {0.87f, 0.56f, 0.45f, 1}, "the default skin when nothing is stored");
  // This point lies over the opaque half, so transparency cannot be the reason that nothing is
  // picked. Only the missing press can.
  palette.CursorMove({110, 220});
  EXPECT_FALSE(prefs().HasKey("BodyColorR")) << "no pick before the pointer is over the palette";
  PointerEvent e;
  e.position = {110, 220};  // near the top of the opaque half
  palette.OnPointerDown(e);
  // 8 px below the top at half size: 16 palette rows down, row 240 from the bottom.
  EXPECT_NEAR(prefs().GetFloat("BodyColorR"), 0.2f + 0.6f * (240.5f / 256), 0.005f);
  EXPECT_NEAR(prefs().GetFloat("BodyColorG"), 0.4f, 0.01f);
  const Color picked = palette.bodyMaterial->GetColor("_SkinColor");
  EXPECT_NEAR(picked.r, prefs().GetFloat("BodyColorR"), 1e-6f);
  // The halves meet at x = 164, so 200 is well inside the right one. The red there would be about
  // 0.43, so a wrongly accepted pick would show clearly.
  e.position = {200, 150};  // the half-transparent half
  palette.OnDrag(e);
  EXPECT_NEAR(prefs().GetFloat("BodyColorR"), picked.r, 1e-6f) << "a transparent pixel changes nothing";
  ExpectColor(palette.colorPreview->color, picked, "the swatch keeps the pick");
}

TEST_F(Customise, TheViewportMovesAsideByScreenShape) {
  // aspect | offset (none below 1.32)
  struct Row { float aspect; bool moves; float x; } rows[] = {{2.17f, true, 0.3f}, {1.7f, true, 0.3f}, {1.6f, true, 0.2f},
                                                               {1.4f, true, 0.1f}, {1.25f, false, 0}};
  for (const Row& r : rows) {
    const char* shape = nullptr;
    // The three offsets belong to the wide, middle and narrow shapes, in that order. An empty
    // result means the viewport should stay as it is, which is different from an offset of 0.
    const auto x = ViewportOffsetFor(r.aspect, 0.3f, 0.2f, 0.1f, &shape);
    EXPECT_EQ(x.has_value(), r.moves) << r.aspect;
    if (x) {
      EXPECT_FLOAT_EQ(*x, r.x) << r.aspect;
    }
  }
  auto& cam = Obj("GarageCamera").AddComponent<Camera>();
  auto& open = Obj("Open").AddComponent<gotocolor>();
  open.garageCamera = cam;
  open.ViewportRectXiPhone5 = 0.2f;
  open.ViewportRectY = 0.05f;
  open.ViewportRectHeight = 0.9f;
  // 1280 / 720 is about 1.78, which falls in the widest group and so takes the first offset.
  open.OnClick();  // 1280x720 is 16:9
  EXPECT_FLOAT_EQ(cam.rect.x, 0.2f);
  EXPECT_FLOAT_EQ(cam.rect.y, 0.05f);
  EXPECT_FLOAT_EQ(cam.rect.height, 0.9f);
  EXPECT_FLOAT_EQ(cam.rect.width, 1) << "the width is kept";
  auto& close = Obj("Close").AddComponent<fromcolor>();
  close.garageCamera = cam;
  close.ViewportRectXiPhone5 = 0;
  close.ViewportRectY = 0;
  close.OnClick();
  EXPECT_FLOAT_EQ(cam.rect.x, 0);
  EXPECT_FLOAT_EQ(cam.rect.y, 0);

  // A square-ish screen keeps the viewport, and the orbit still turns to the car's side.
  auto& orbit = cam.gameObject().AddComponent<MouseOrbit>();
  auto& narrow = Obj("NarrowInterface").AddComponent<Camera>();
  // The shape is judged from the interface camera's part of the screen: 640 / 720 is about 0.89,
  // below the 1.32 limit. No offset applies, even though the screen itself is wide.
  narrow.rect = Rect(0, 0, 0.5f, 1);  // 640x720 of the screen
  open.uICamera = narrow;
  open.OnClick();
  EXPECT_FALSE(orbit.showSide) << "only when asked";
  open.showSide = true;
  open.OnClick();
  // The viewport still has the zeros set by the closing button. Had the opening applied, x would
  // be 0.2 and y 0.05.
  EXPECT_FLOAT_EQ(cam.rect.x, 0);
  EXPECT_FLOAT_EQ(cam.rect.y, 0);
  EXPECT_TRUE(orbit.showSide);
}

TEST_F(Customise, SuspensionSlidersStoreTheTravelPerCarAndApplyIt) {
  prefs().SetInt("selectedcar", 1);
  prefs().SetFloat("currentcar1rearSuspensionTravelOffset", -0.04f);
  carselector& g = OpenGarage();
  EXPECT_FLOAT_EQ(AxlesOf(g).rearAxle.suspensionTravelOffset, -0.04f) << "the stored offset on the car on show";
  // The axis is 0 for the front and 1 for the rear. As with the colour sliders, the object is
  // switched on last, so that the slider first shows the stored offset.
  auto make = [&](int axis) -> Slider& {
    SceneObject& o = Obj("Suspension", false);
    auto& s = o.AddComponent<Slider>();
    auto& ss = o.AddComponent<SuspensionSlider>();
    ss.carselector = g.gameObject();
    ss.axis = axis;
    o.SetActive(true);
    return s;
  };
  Slider& front = make(0);
  Slider& rear = make(1);
  EXPECT_FLOAT_EQ(front.value(), 0.5f) << "no offset: the middle";
  // The slider's 0 to 1 covers offsets from -0.1 to 0.1, so the offset is (value - 0.5) x 0.2.
  // Backwards, -0.04 / 0.2 + 0.5 = 0.3.
  EXPECT_NEAR(rear.value(), 0.3f, 1e-6f) << "shown where writing it back keeps the offset";
  // slider | stored offset
  struct Row { float value, offset; } rows[] = {{1, 0.1f}, {0, -0.1f}, {0.5f, 0}, {0.75f, 0.05f}};
  for (const Row& r : rows) {
    front.value(r.value);
    EXPECT_NEAR(prefs().GetFloat("currentcar1frontSuspensionTravelOffset"), r.offset, 1e-6f) << r.value;
    EXPECT_NEAR(AxlesOf(g).frontAxle.suspensionTravelOffset, r.offset, 1e-6f) << "applied to the car on show";
  }
  // The selected car has id 1. A key for car 0 would mean that the slider had ignored the
  // selection.
  EXPECT_FALSE(prefs().HasKey("currentcar0frontSuspensionTravelOffset"));
}

}  // namespace
}  // namespace tv::test
