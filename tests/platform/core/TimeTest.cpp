// Fixed steps, timed sequences and invokes under different time scales.
#include <vector>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class StepCounter : public Component {
 public:
  void FixedUpdate() override {
    ++steps;
    seenDelta = time().deltaTime();
  }
  int steps = 0;
  float seenDelta = 0;
};

class TimeTest : public test::EngineFixture {};

TEST_F(TimeTest, FixedStepAccumulatorCarriesRemainders) {
  time().fixedDeltaTime = 0.02f;
  auto& c = scene().CreateObject("c").AddComponent<StepCounter>();
  struct Case {
    float frame;   // s per frame
    int frames;
    int steps;     // fixed steps expected in total
  };
  const Case cases[] = {
      {0.02f, 50, 50},     // one step per frame
      {0.01f, 100, 50},    // one step every other frame
      {1.0f / 60, 60, 50}, // 1 s of frames makes 1 s of steps
      {0.05f, 20, 50},     // 2 or 3 steps per frame
  };
  for (const Case& k : cases) {
    c.steps = 0;
    Step(k.frames, k.frame);
    EXPECT_NEAR(c.steps, k.steps, 1) << "frame " << k.frame;
  }
  EXPECT_FLOAT_EQ(c.seenDelta, 0.02f) << "deltaTime reads the fixed step inside FixedUpdate";
}

TEST_F(TimeTest, TimeScaleZeroRunsNoStepsAndCapLimitsLongFrames) {
  auto& c = scene().CreateObject("c").AddComponent<StepCounter>();
  time().timeScale = 0;
  Step(30, 0.02f);
  EXPECT_EQ(c.steps, 0);
  EXPECT_DOUBLE_EQ(time().time, 0.0);
  EXPECT_NEAR(time().realtimeSinceStartup, 0.6, 1e-6);
  time().timeScale = 1;
  Step(1, 5.0f);  // a 5 s hitch counts as maximumDeltaTime of game time
  EXPECT_NEAR(time().time, time().maximumDeltaTime, 1e-6);
  EXPECT_EQ(c.steps, 16);
}

class Sequencer : public Component {
 public:
  Coroutine GameWait() {
    co_await WaitForSeconds{1.0};
    gameDone = time().time;
  }
  Coroutine RealWait() {
    co_await WaitForSecondsRealtime{1.0};
    realDone = time().realtimeSinceStartup;
  }
  Coroutine Frames() {
    marks.push_back(static_cast<int>(time().frameCount));
    co_await NextFrame{};
    marks.push_back(static_cast<int>(time().frameCount));
    co_await WaitForEndOfFrame{};
    marks.push_back(-static_cast<int>(time().frameCount));
    co_await Child();
    marks.push_back(100);
  }
  Coroutine Child() {
    marks.push_back(50);
    co_await NextFrame{};
    marks.push_back(51);
  }
  double gameDone = -1, realDone = -1;
  std::vector<int> marks;
};

TEST_F(TimeTest, SequencesWaitInGameOrRealTime) {
  struct Case {
    float scale;
    double gameDoneAt;  // real s at which the game-time wait ends; -1: never within 3 s
  };
  const Case cases[] = {{1.0f, 1.0}, {0.5f, 2.0}, {0.0f, -1}};
  for (const Case& k : cases) {
    engine_ = std::make_unique<Engine>(SettingsStore::InMemory(), 1);
    auto& s = scene().CreateObject("s").AddComponent<Sequencer>();
    time().timeScale = k.scale;
    s.StartCoroutine(s.GameWait());
    s.StartCoroutine(s.RealWait());
    double gameDoneReal = -1;
    for (int i = 0; i < 300 && (gameDoneReal < 0 || s.realDone < 0); ++i) {
      Step(1, 0.01f);
      if (s.gameDone >= 0 && gameDoneReal < 0) gameDoneReal = time().realtimeSinceStartup;
    }
    EXPECT_NEAR(s.realDone, 1.0, 0.011) << "scale " << k.scale;
    if (k.gameDoneAt < 0)
      EXPECT_LT(gameDoneReal, 0) << "scale 0 never ends a game-time wait";
    else
      EXPECT_NEAR(gameDoneReal, k.gameDoneAt, 0.011) << "scale " << k.scale;
  }
}

TEST_F(TimeTest, SequenceFramesEndOfFrameAndChildren) {
  auto& s = scene().CreateObject("s").AddComponent<Sequencer>();
  Step(1);  // frame 1
  s.StartCoroutine(s.Frames());  // runs at once, outside a frame
  Step(1);  // frame 2: after NextFrame, then end of frame, then the child's first part
  Step(1);  // frame 3: the child's second part, then the parent's end
  EXPECT_EQ(s.marks, (std::vector<int>{1, 2, -2, 50, 51, 100}));
}

TEST_F(TimeTest, SequencesStopWithTheirObject) {
  SceneObject& o = scene().CreateObject("o");
  auto& s = o.AddComponent<Sequencer>();
  s.StartCoroutine(s.GameWait());
  o.SetActive(false);
  o.SetActive(true);
  RunFor(2.0f);
  EXPECT_LT(s.gameDone, 0) << "switching the object off stopped the sequence";
  s.StartCoroutine(s.GameWait());
  scene().Destroy(o);
  Step(1);  // destroyed at the end of this frame; must not crash later
  RunFor(2.0f);
}

class Invoker : public Component {
 public:
  int once = 0, repeats = 0;
};

TEST_F(TimeTest, InvokesFollowGameTimeAndCancel) {
  auto& c = scene().CreateObject("i").AddComponent<Invoker>();
  c.Invoke("once", [&] { ++c.once; }, 0.5f);
  c.InvokeRepeating("tick", [&] { ++c.repeats; }, 0.0f, 0.25f);
  EXPECT_TRUE(c.IsInvoking("tick"));
  RunFor(1.0f, 0.01f);  // ticks at 0, .25, .5, .75, 1.0
  EXPECT_EQ(c.once, 1);
  EXPECT_EQ(c.repeats, 5);
  EXPECT_FALSE(c.IsInvoking("once"));

  time().timeScale = 0.0f;
  RunFor(1.0f, 0.01f);
  EXPECT_EQ(c.repeats, 5) << "no game time passes at scale 0";
  time().timeScale = 0.5f;
  RunFor(1.0f, 0.01f);  // 0.5 s of game time: two more ticks
  EXPECT_EQ(c.repeats, 7);
  c.CancelInvoke("tick");
  time().timeScale = 1.0f;
  RunFor(1.0f, 0.01f);
  EXPECT_EQ(c.repeats, 7);
  EXPECT_FALSE(c.IsInvoking());
}

}  // namespace
}  // namespace tv
