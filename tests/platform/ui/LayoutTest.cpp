// Rect layout: anchors, pivot, anchored position and size delta, nested and scaled.
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace tv {
namespace {

// Checks how RectTransform turns anchors, pivot, position and size into rects, by setting the
// fields and comparing against numbers worked out by hand. The chain goes from the parent's rect
// to an anchor area inside it, then to the element's rect in canvas units, and last to screen
// pixels through the canvas's scale factor. Positions are measured from the bottom-left with y up.
// ExpectRect compares rects with a small tolerance and names the failing case.
class LayoutTest : public test::UiTestScene {};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
  // The parent: 400×200 at (100, 50) on the 800×600 screen.
  SceneObject& parent = Element("parent", Rect(100, 50, 400, 200));
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // screen px
  };
  // In the first row the anchor point is the parent's centre, (100 + 200, 50 + 100) = (300, 150),
  // and half of 100 × 40 taken off gives (250, 130). In the third the anchor is the corner (500,
  // 250); the inset puts the pivot at (490, 245), and the full size taken off gives (440, 225).
  // Where anchors are apart, sizeDelta is added to their span: 400 − 40 = 360.
  const Case cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, Rect(250, 130, 100, 40)},
      {"pivot bottom-left at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 40}, Rect(300, 150, 100, 40)},
      {"top-right corner, pivot top-right, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, Rect(440, 225, 50, 20)},
      {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Rect(100, 50, 400, 200)},
      {"stretch inset by 20 on each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, Rect(120, 70, 360, 160)},
      {"bottom strip, full width, 30 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, Rect(100, 50, 400, 30)},
      {"left half, moved up 10", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 10}, {0, 0}, Rect(100, 60, 200, 200)},
  };
  for (const Case& c : cases) {
    SceneObject& o = scene().CreateObject(c.what, &parent.transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.screenRect(), c.expected, c.what);
  }
}

TEST_F(LayoutTest, ScaleFactorTurnsCanvasUnitsIntoPixels) {
  canvas->scaleFactor = 2;
  // The canvas is 400×300 units; a centred 100×50 box is 200×100 px in the middle.
  SceneObject& o = scene().CreateObject("box", &canvasObject->transform());
  RectTransform& rt = o.AddComponent<RectTransform>();
  // Only the size is set, so the box in the middle also depends on a new RectTransform having
  // centred anchors and pivot.
  rt.sizeDelta = {100, 50};
  // (400 − 100) / 2 = 150 and (300 − 50) / 2 = 125. Screen pixels are these numbers times 2.
  ExpectRect(rt.canvasRect(), Rect(150, 125, 100, 50), "canvas units");
  ExpectRect(rt.screenRect(), Rect(300, 250, 200, 100), "pixels");
  EXPECT_EQ(rt.pivotScreenPosition(), (Vector2{400, 300}));
  // A child stretched over it follows in pixels too.
  SceneObject& child = scene().CreateObject("child", &o.transform());
  child.AddComponent<RectTransform>().Stretch();
  ExpectRect(child.GetComponent<RectTransform>()->screenRect(), Rect(300, 250, 200, 100), "child");
}

TEST_F(LayoutTest, LocalPositionIsThePivotFromTheParentsPivot) {
  SceneObject& parent = Element("parent", Rect(100, 100, 200, 200));  // pivot bottom-left at (100, 100)
  SceneObject& o = scene().CreateObject("o", &parent.transform());
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 0};  // bottom-right anchor
  rt.sizeDelta = {20, 20};
  // The anchor is the parent's bottom-right corner, 200 units right of the parent's pivot, and the
  // anchored position is still zero.
  EXPECT_EQ(rt.localPosition(), (Vector2{200, 0}));
  rt.SetLocalPosition({164, 7});
  EXPECT_EQ(rt.localPosition(), (Vector2{164, 7}));
  // The parent's pivot at (100, 100) plus the local (164, 7).
  EXPECT_EQ(rt.pivotScreenPosition(), (Vector2{264, 107}));
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The interface scale: type shrinks by it, and grows by it only as far as its box
// holds the text, never below the size it was laid out at.
TEST_F(LayoutTest, TheInterfaceScaleSizesTextWithinItsBox) {
  UiSystem& ui = UiSystem::Install(engine());
  const struct {
    float scale;
    Rect box;
    int low, high;  // px the text is drawn at
  } cases[] = {
      {1, Rect(0, 0, 400, 100), 20, 20},
      {0.75f, Rect(0, 0, 400, 100), 15, 15},
      {1.5f, Rect(0, 0, 400, 100), 30, 30},   // room to grow
      {1.5f, Rect(0, 0, 400, 26), 20, 24},    // the box's height stops it
      {1.5f, Rect(0, 0, 20, 100), 20, 20},    // already too wide: it keeps its laid-out size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " in " + std::to_string(c.box.width) + "x" + std::to_string(c.box.height));
    Text& t = ElementWith<Text>("label", c.box);
    t.text = "Shadows";
    t.fontSize = 20;
    t.wrap = false;
    ui.interfaceScale = c.scale;
    const Rect r = t.GetComponent<RectTransform>()->screenRect();
    Font& f = t.font(r);
    EXPECT_GE(f.pixelSize(), c.low);
    EXPECT_LE(f.pixelSize(), c.high);
    if (c.scale > 1 && f.pixelSize() > 20) {
      float widest = 0;
      for (const TextLine& l : t.Lines(r)) widest = std::max(widest, l.width);
      EXPECT_LE(widest, r.width);
      EXPECT_LE(f.ascent() + f.descent(), r.height + 0.5f);
    }
    scene().Destroy(t.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace tv
