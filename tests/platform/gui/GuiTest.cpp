// The immediate-mode interface: top-left coordinates, the matrix, buttons, depth.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Runs a function from OnGUI every frame.
class Drawer : public Component {
 public:
  std::function<void(Gui&)> draw;
  void OnGUI() override {
    if (draw) draw(Gui::Of(*this));
  }
};

// Each test sets drawer->draw, steps the engine, then reads through List() the vertices that frame
// left behind. Because draw runs inside a step, the expectations placed in it are checked once per
// GUI pass, and nothing is drawn or checked until the first Step().
class GuiTest : public test::EngineFixture {
 protected:
  // The 600 px height is what the expected screen numbers rest on: gui y becomes 600 - y, so
  // changing the size here breaks the vertex checks below.
  GuiTest() {
    input().SetScreen(800, 600, 96);
    drawer = &scene().CreateObject("gui").AddComponent<Drawer>();
    gui = &Gui::Install(engine());
  }
  const UiDrawList& List() { return engine().service<RenderWorld>()->ui(); }
  Drawer* drawer = nullptr;
  Gui* gui = nullptr;
};

TEST_F(GuiTest, RectsAreMeasuredFromTheTopLeft) {
  auto tex = Texture::Solid(Color::white());
  drawer->draw = [&](Gui& g) { g.DrawTexture(Rect(10, 20, 100, 50), tex); };
  Step();
  const auto& v = List().vertices();
  ASSERT_EQ(v.size(), 4u);
  // Top-left corner (10, 20) is 20 px below the top of a 600 px screen; it shows
  // the texture's top edge (v = 1).
  EXPECT_EQ(v[0].position, (Vector2{10, 580}));
  EXPECT_EQ(v[0].uv, (Vector2{0, 1}));
  // Vertex 2 is the corner opposite vertex 0: x is 10 + 100 = 110 and y is 600 - (20 + 50) = 530.
  EXPECT_EQ(v[2].position, (Vector2{110, 530}));
  EXPECT_EQ(gui->ToScreen({0, 0}), (Vector2{0, 600}));
  EXPECT_EQ(gui->FromScreen(gui->ToScreen({3, 4})), (Vector2{3, 4}));
}

TEST_F(GuiTest, RotatingAboutAPivotTurnsClockwiseAndRestores) {
  auto tex = Texture::Solid(Color::white());
  drawer->draw = [&](Gui& g) {
    const GuiMatrix saved = g.matrix;
    g.RotateAroundPivot(90, {100, 100});
    // A point right of the pivot turns to below it (y down): clockwise on screen.
    const Vector2 p = g.matrix.Apply({110, 100});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 110, 1e-4);
    EXPECT_NEAR(g.matrix.Apply({100, 100}).x, 100, 1e-4) << "the pivot stays put";
    g.DrawTexture(Rect(100, 90, 20, 20), tex);
    // The matrix is restored in both ways a caller can do it, by assigning a saved copy and by a
    // push and pop pair; each must end at the identity, or the last quad would be drawn turned.
    g.matrix = saved;
    g.PushMatrix();
    g.RotateAroundPivot(45, {0, 0});
    g.PopMatrix();
    EXPECT_EQ(g.matrix, GuiMatrix{});
    g.DrawTexture(Rect(0, 0, 10, 10), tex);
  };
  Step();
  const auto& v = List().vertices();
  ASSERT_EQ(v.size(), 8u);
  // The turned quad's first corner (100, 90) went to (110, 100) in gui space.
  EXPECT_NEAR(v[0].position.x, 110, 1e-3);
  // Gui y 100 on a 600 px screen gives 600 - 100 = 500.
  EXPECT_NEAR(v[0].position.y, 500, 1e-3);
  EXPECT_EQ(v[4].position, (Vector2{0, 600})) << "restored: drawn unturned";
}

TEST_F(GuiTest, TheStateStartsFreshEveryPassAndAnOpenPushIsReported) {
  drawer->draw = [&](Gui& g) {
    EXPECT_EQ(g.depth, 0);
    EXPECT_EQ(g.color, Color::white());
    EXPECT_EQ(g.matrix, GuiMatrix{});
    g.depth = 7;
    g.color = Color::red();
    g.PushMatrix();
    g.RotateAroundPivot(30, {5, 5});
  };
  // The second frame is the real check: the first one leaves depth, colour and matrix changed and
  // a push open, and the expectations at the top of draw would fail in the second if any of it
  // carried over.
  Step(2);
  EXPECT_TRUE(Log::ContainsSince(logMark_, "PushMatrix"));
}

TEST_F(GuiTest, AButtonClicksOnceOnReleaseOverIt) {
  int clicks = 0;
  const Rect r(15, 60, 100, 30);  // screen y from 510 to 540
  drawer->draw = [&](Gui& g) {
    if (g.Button(r, "Go")) ++clicks;
  };
  // The queue takes screen pixels counted from the bottom, so gui points are converted first: (20,
  // 70) is queued as (20, 530).
  auto at = [&](float x, float y) { return gui->ToScreen({x, y}); };
  input().QueuePointerDown(kMousePointerId, at(20, 70));
  Step();
  EXPECT_EQ(gui->currentEvent().type, GuiEvent::Type::MouseDown);
  EXPECT_EQ(gui->currentEvent().mousePosition, (Vector2{20, 70}));
  input().QueuePointerUp(kMousePointerId, at(30, 75));
  Step();
  EXPECT_EQ(clicks, 1);
  // Two frames without input show that the click is reported in the release frame alone and does
  // not stay set.
  Step(2);
  EXPECT_EQ(clicks, 1);
  input().QueuePointerDown(kMousePointerId, at(20, 70));
  // Press and release are a step apart, so each is seen by a pass of its own. A click needs both
  // ends over the button, which is why this pair and the next each put one end at (300, 300).
  Step();
  input().QueuePointerUp(kMousePointerId, at(300, 300));
  Step();
  EXPECT_EQ(clicks, 1) << "released outside";
  input().QueuePointerDown(kMousePointerId, at(300, 300));
  Step();
  input().QueuePointerUp(kMousePointerId, at(20, 70));
  Step();
  EXPECT_EQ(clicks, 1) << "pressed outside";
}

TEST_F(GuiTest, ARepeatedPassInOneFrameNeitherDoublesDrawingNorClicks) {
  int clicks = 0;
  const Rect r(0, 0, 100, 100);
  drawer->draw = [&](Gui& g) {
    if (g.Button(r, "")) ++clicks;
  };
  input().QueuePointerDown(0, gui->ToScreen({50, 50}));
  Step();
  input().QueuePointerUp(0, gui->ToScreen({50, 50}));
  Step();
  ASSERT_EQ(clicks, 1);
  const size_t once = List().vertices().size();
  // The engine calling OnGUI a second time in the same frame:
  RenderWorld& rw = *engine().service<RenderWorld>();
  // The list is emptied so that only the two passes by hand are counted. No Step() comes between,
  // so the input still stands at the release. BeginPass must drop what the earlier pass drew, or
  // the flush would yield twice the vertices.
  rw.ui().Clear();
  gui->BeginPass();
  drawer->OnGUI();
  gui->BeginPass();
  drawer->OnGUI();
  gui->Flush(rw.ui());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rw.ui().vertices().size(), once);
}

TEST_F(GuiTest, LowerDepthDrawsOnTopAndDragsAreReported) {
  auto tex = Texture::Solid(Color::white());
  bool sawDrag = false;
  drawer->draw = [&](Gui& g) {
    // The calls run in the opposite order to the painting: red is drawn first at depth -1 yet
    // lands in vertices 4 to 7, after the blue quad of depth 5.
    g.depth = -1;
    g.color = Color::red();
    g.DrawTexture(Rect(0, 0, 10, 10), tex);
    g.depth = 5;
    g.color = Color::blue();
    g.DrawTexture(Rect(0, 0, 10, 10), tex);
    if (g.currentEvent().type == GuiEvent::Type::MouseDrag) {
      sawDrag = true;
      // The pointer goes from (100, 100) to (104, 97) in pixels from the bottom; 3 px lower on the
      // screen is +3 in gui space.
      EXPECT_EQ(g.currentEvent().delta, (Vector2{4, 3})) << "y down";
    }
  };
  input().QueuePointerDown(kMousePointerId, {100, 100});
  Step();
  input().QueuePointerMove(kMousePointerId, {104, 97});
  Step();
  EXPECT_TRUE(sawDrag);
  const auto& v = List().vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].color, Color::blue()) << "depth 5 first, underneath";
  EXPECT_EQ(v[4].color, Color::red());
}

}  // namespace
}  // namespace tv
