// Slow motion's time scale while held and after release, with both buttons and a
// pause; the unlock gating; the screen tint's fades.
#include <gtest/gtest.h>

#include "car/boost/BoostButtons.h"
#include "car/boost/NitroFlames.h"
#include "platform/render/Effects.h"
#include "platform/vehicle/Drivetrain.h"
#include "flow/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Drives StepTint by hand, with no scene or engine. Its arguments are the state, the frame time,
// the time to fade away, the time to fade up and the full colour; the state carries over from call
// to call.
TEST(ScreenTintTest, FadesUpWhileHeldAndAwayAfterRelease) {
  const Color full{0.2f, 0.4f, 1, 0.5f};
  TintState s;
  s.pointerDown = true;
  // held for 0.1 s steps with a 0.4 s fade up: alpha 1/4, 1/2, ..., then stays full
  const float held[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.5f};
  for (float a : held) {
    // The first frame is already part of the way up: 0.1 / 0.4 of the full alpha 0.5 is 0.125. The
    // fifth call would pass the end of the fade and is held at 0.5.
    const TintFrame f = StepTint(s, 0.1f, 0.2f, 0.4f, full);
    ASSERT_TRUE(f.draw);
    EXPECT_NEAR(f.tint.a, a, 1e-5f);
  }
  s = {false, true, 0};  // released: 0.2 s fade away
  // Halfway through the 0.2 s fade: 0.5 × (1 - 0.1 / 0.2) = 0.25. The next call reaches zero, and
  // the one after it stops drawing and clears the state.
  EXPECT_NEAR(StepTint(s, 0.1f, 0.2f, 0.4f, full).tint.a, 0.25f, 1e-5f);
  EXPECT_NEAR(StepTint(s, 0.1f, 0.2f, 0.4f, full).tint.a, 0, 1e-5f);
  EXPECT_FALSE(StepTint(s, 0.1f, 0.2f, 0.4f, full).draw) << "done: nothing drawn, back to idle";
  EXPECT_FALSE(s.pointerUp);
  EXPECT_FLOAT_EQ(s.currentTimeFade, 0);
  EXPECT_FALSE(StepTint(s, 0.1f, 0.2f, 0.4f, full).draw) << "idle";
  // Held with both fade times at zero: the tint must come out full at once, without dividing by
  // the zero length.
  s = {true, false, 0};
  EXPECT_NEAR(StepTint(s, 0.1f, 0, 0, full).tint.a, 0.5f, 1e-5f) << "a zero fade jumps to full";
}

// Make puts a component on a fresh active object, so it is already running when the test gets it.
// The pointer handlers are then called directly with the blank event e.
class BoostTest : public test::EngineFixture {
 protected:
  template <class T>
  T& Make(const char* name) {
    SceneObject& o = scene().CreateObject(name);
    return o.AddComponent<T>();
  }
  PointerEvent e;
};

TEST_F(BoostTest, SlowMotionHalvesTimeWhileHeld) {
  GameController::timeStep = 0.01f;  // the high graphics level
  auto& a = Make<Slowmotion>("SlowLeft");
  auto& b = Make<Slowmotion>("SlowRight");
  // action | time scale | fixed step
  a.OnPointerDown(e);
  EXPECT_FLOAT_EQ(time().timeScale, 0.5f);
  EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.01f) << "the step keeps its length";
  // time().time counts game seconds while RunFor counts real ones, so their ratio is the time
  // scale in effect.
  const double t0 = time().time;
  RunFor(1.0f);
  EXPECT_NEAR(time().time - t0, 0.5, 0.02) << "half a game second per real second";
  a.OnPointerUp(e);
  EXPECT_FLOAT_EQ(time().timeScale, 1);
  a.OnPointerDown(e);
  b.OnPointerDown(e);
  // Button a is still held here, yet the release of b restores full speed. The later release of a
  // must then leave the scale at 1.
  b.OnPointerUp(e);
  EXPECT_FLOAT_EQ(time().timeScale, 1) << "either button's release ends slow motion";
  a.OnPointerUp(e);
  EXPECT_FLOAT_EQ(time().timeScale, 1);
}

TEST_F(BoostTest, HidingAHeldSlowMotionButtonLeavesThePausesTimeScale) {
  auto& a = Make<Slowmotion>("Slow");
  a.OnPointerDown(e);
  engine().time().timeScale = 0;  // the pause
  // Hiding a held button has to drop its press without writing the time scale: putting 1 back here
  // would undo the pause.
  a.gameObject().SetActive(false);  // the pause hides the driving interface
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  EXPECT_FALSE(a.pointerDown);
}

// Given an image under the interface, the tint shows there and fades away, and a
// button hidden mid-fade leaves no tint standing.
TEST_F(BoostTest, TheTintShowsOnItsImageAndLeavesWithTheButton) {
  SceneObject& layer = scene().CreateObject("Tints");
  layer.AddComponent<RectTransform>();
  layer.AddComponent<Canvas>();
  SceneObject& face = scene().CreateObject("Tint", &layer.transform());
  face.AddComponent<RectTransform>().Stretch();
  Image& image = face.AddComponent<Image>();
  // The button is added while active, so the image, colour and fade times reach a component that
  // is already running. They must be set before the press.
  auto& b = Make<Slowmotion>("Slow");
  b.tintImage = image;
  b.textureFade = Texture::Solid(Color::white(), "Fade");
  b.colorFade = {0.2f, 0.5f, 0.6f, 0.6f};
  b.timeFadeOut = 0.1f;
  b.timeFadeIn = 0.1f;
  b.OnPointerDown(e);
  // Thirty frames outlast the 0.1 s fade up, so the image must show the full alpha of 0.6.
  Step(30);
  EXPECT_TRUE(image.enabled());
  EXPECT_NEAR(image.color.a, 0.6f, 1e-4f);
  EXPECT_EQ(image.sprite, b.textureFade);
  b.OnPointerUp(e);
  Step(60);
  EXPECT_FALSE(image.enabled()) << "faded away";
  b.OnPointerDown(e);
  // Three frames leave the tint partly faded in. The assertion then makes sure it is visible, or
  // the check after hiding the button would prove nothing.
  Step(3);
  ASSERT_TRUE(image.enabled());
  b.gameObject().SetActive(false);
  EXPECT_FALSE(image.enabled()) << "hidden with its button";
}

TEST_F(BoostTest, ExhaustFlamesBurnWhileTheDrivetrainsNitroIsOn) {
  SceneObject& car = scene().CreateObject("Car");
  auto& drive = car.AddComponent<vehicle::Drivetrain>();
  SceneObject& pipe = scene().CreateObject("Flames", &car.transform());
  auto& flame = pipe.AddComponent<ParticleSystem>();
  // Both systems are also stopped by hand, so that anything begun when the component was added
  // cannot pass for the nitro's effect.
  flame.playOnAwake = false;
  flame.Stop();
  auto& lines = scene().CreateObject("SpeedLines", &pipe.transform()).AddComponent<ParticleSystem>();
  lines.playOnAwake = false;
  lines.Stop();
  // The burner is given its particle systems but no drivetrain; the car above it in the hierarchy
  // carries the one it has to follow.
  auto& burner = pipe.AddComponent<NitroFlames>();
  burner.flames.emplace_back(flame);
  burner.speedLines.emplace_back(lines);
  Step(2);
  EXPECT_FALSE(flame.isPlaying());
  EXPECT_FALSE(lines.isPlaying());
  drive.nitro = true;
  Step(2);
  EXPECT_TRUE(flame.isPlaying());
  EXPECT_TRUE(lines.isPlaying());
  drive.nitro = false;
  Step(2);
  EXPECT_FALSE(flame.isPlaying());
  EXPECT_FALSE(lines.isPlaying());
}

TEST_F(BoostTest, BulletTimeRunsAtAFifthWhileActive) {
  // Adding the component to an active object is enough to slow time, and switching the object off
  // gives normal speed back.
  auto& bt = Make<BulletTime>("BulletTime");
  EXPECT_FLOAT_EQ(time().timeScale, 0.2f);
  bt.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(time().timeScale, 1);
}

TEST_F(BoostTest, ButtonsShowOnlyWhenUnlocked) {
  // "nitro" | "slowmotion" | nitro shown | slow motion shown
  struct Row { int nitro, slow; bool n, s; } rows[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true},
                                                         {1, 1, true, true}, {-3, 2, false, true}};
  // The last row sets the rule for odd values: -3 does not unlock nitro while 2 unlocks slow
  // motion, so a count above zero is what matters.
  for (const Row& r : rows) {
    prefs().SetInt("nitro", r.nitro);
    prefs().SetInt("slowmotion", r.slow);
    // The parent stays inactive until both references are set, so the components find their
    // buttons when they start.
    SceneObject& ui = scene().CreateObject("Ui", nullptr, false);
    SceneObject& n = scene().CreateObject("Nitro", &ui.transform());
    SceneObject& s = scene().CreateObject("Slow", &ui.transform());
    ui.AddComponent<ActivateNitro>().nitro = n;
    ui.AddComponent<ActivateSlowMotion>().slowMotion = s;
    ui.SetActive(true);
    EXPECT_EQ(n.activeSelf(), r.n) << r.nitro;
    EXPECT_EQ(s.activeSelf(), r.s) << r.slow;
    scene().Destroy(ui);
    // Gives the destroyed objects a frame to go before the next row builds new ones with the same
    // names.
    Step();
  }
}

}  // namespace
}  // namespace tv
