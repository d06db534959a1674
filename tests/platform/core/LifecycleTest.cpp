// The order of the life-cycle hooks, recorded as a table of events.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

using Events = std::vector<std::string>;

// Records every hook as "<label>.<hook>".
class Recorder : public Component {
 public:
  // Recorders in a test share one log, so it shows the order between objects too, and the label
  // tells them apart.
  Recorder(Events& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so whatever the callback triggers is logged behind this "Update". A
    // callback that clears onUpdate does so as its last statement, since that destroys the running
    // closure with its captures.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Note(const char* hook) { log_.push_back(label_ + "." + hook); }
  Events& log_;
  std::string label_;
};

// Overrides nothing per frame: must not be scheduled after its first pass.
class Quiet : public Component {};

class LifecycleTest : public test::EngineFixture {
 protected:
  // One frame of 0.02 s, which is exactly one fixed step of 0.02 s.
  void Frame() { engine().Step(0.02f); }
  Events log;
};

TEST_F(LifecycleTest, OneFrameRunsEveryHookInOrder) {
  time().fixedDeltaTime = 0.02f;
  SceneObject& o = scene().CreateObject("a");
  o.AddComponent<Recorder>(log, "a");
  // Awake and OnEnable have run by the time AddComponent returns, with no frame stepped. Start
  // waits for the next frame.
  EXPECT_EQ(log, (Events{"a.Awake", "a.OnEnable"}));  // at creation
  log.clear();
  Frame();
  EXPECT_EQ(log, (Events{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"}));
  log.clear();
  // Only marks the object. It still goes through each pass of the next frame, and OnDisable and
  // OnDestroy follow after OnGUI.
  scene().Destroy(o);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  Frame();
  EXPECT_EQ(log, (Events{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, CreatedAndDestroyedInOneFrameNeverStarts) {
  SceneObject& maker = scene().CreateObject("maker");
  auto& r = maker.AddComponent<Recorder>(log, "maker");
  log.clear();
  // Runs in the middle of the Update pass. The new object is woken and enabled on the spot, then
  // marked for destruction in the same call, so it gets no Start and no per-frame hook. Its
  // OnDisable still comes, to pair with the OnEnable.
  r.onUpdate = [&] {
    SceneObject& t = scene().CreateObject("temp");
    t.AddComponent<Recorder>(log, "temp");
    scene().Destroy(t);
    r.onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(log, (Events{"maker.Start", "maker.FixedUpdate", "maker.Update", "temp.Awake", "temp.OnEnable",
                         "maker.LateUpdate", "maker.OnGUI", "temp.OnDisable", "temp.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentEnabledInsideAnotherUpdateStartsNextFrame) {
  SceneObject& a = scene().CreateObject("a");
  auto& first = a.AddComponent<Recorder>(log, "first");
  SceneObject& b = scene().CreateObject("b");
  auto& second = b.AddComponent<Recorder>(log, "second");
  // Switched off before any frame has run, so its Start is still owed. The log is cleared below to
  // drop the hooks from this setup.
  second.enabled(false);
  first.onUpdate = [&] {
    // OnEnable fires inside this call, but the component joins no pass of the running frame,
    // although its object comes after "a".
    second.enabled(true);
    first.onUpdate = nullptr;
  };
  log.clear();
  Frame();
  EXPECT_EQ(log, (Events{"first.Start", "first.FixedUpdate", "first.Update", "second.OnEnable", "first.LateUpdate",
                         "first.OnGUI"}));
  log.clear();
  // The owed Start runs before the first FixedUpdate. Each pass then goes through all components
  // before the next pass begins, rather than one object running all its hooks.
  Frame();
  EXPECT_EQ(log, (Events{"second.Start", "first.FixedUpdate", "second.FixedUpdate", "first.Update", "second.Update",
                         "first.LateUpdate", "second.LateUpdate", "first.OnGUI", "second.OnGUI"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenSwitchedOnAndChildrenFollowParent) {
  SceneObject& parent = scene().CreateObject("p", nullptr, false);
  parent.AddComponent<Recorder>(log, "p");
  // Created active itself, but under an inactive parent, so its components stay asleep. activeSelf
  // and activeInHierarchy tell these two states apart.
  SceneObject& child = scene().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>(log, "c");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // Goes down the tree, with both hooks of the parent before those of the child. No frame is
  // needed for it.
  parent.SetActive(true);
  EXPECT_EQ(log, (Events{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (Events{"p.OnDisable", "c.OnDisable"}));
  log.clear();
  parent.SetActive(true);
  EXPECT_EQ(log, (Events{"p.OnEnable", "c.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentSwitchesOff) {
  SceneObject& off = scene().CreateObject("off", nullptr, false);
  SceneObject& on = scene().CreateObject("on");
  SceneObject& child = scene().CreateObject("child");
  child.AddComponent<Recorder>(log, "c");
  log.clear();
  // The switch takes effect inside SetParent. Moving back under an active parent gives only
  // OnEnable, because the component has been awake since it was added.
  child.transform().SetParent(&off.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(log, (Events{"c.OnDisable"}));
  log.clear();
  child.transform().SetParent(&on.transform());
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(log, (Events{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ReloadKeepsSurvivorsAndRebuildsTheRest) {
  int builds = 0;
  Ref<SceneObject> built;
  // Called for each load. `builds` numbers the labels, so the log can tell the first object from
  // its replacement, and `built` always points to the newest one.
  engine().SetSceneBuilder([&](Scene& s) {
    ++builds;
    built = s.CreateObject("built");
    built->AddComponent<Recorder>(log, "built" + std::to_string(builds));
  });
  engine().LoadSceneNow();
  SceneObject& keeper = scene().CreateObject("keeper");
  keeper.AddComponent<Recorder>(log, "keeper");
  keeper.DontDestroyOnLoad();
  // A copy that stays with the first object when the second build points `built` elsewhere.
  Ref<SceneObject> first = built;
  Frame();
  log.clear();

  engine().LoadScene();
  EXPECT_TRUE(first) << "the reload waits for the end of the frame";
  Frame();
  EXPECT_FALSE(first);
  EXPECT_TRUE(built);
  EXPECT_EQ(builds, 2);
  // The same address, so the object itself survived and wasn't rebuilt. The log agrees, with no
  // Awake or OnDisable for it during the reload.
  EXPECT_EQ(scene().Find("keeper"), &keeper);
  // The old scene gets one more full frame and is torn down before the builder runs. The new
  // object is awake but has no Start yet, as the passes of this frame are over.
  EXPECT_EQ(log, (Events{"built1.FixedUpdate", "keeper.FixedUpdate", "built1.Update", "keeper.Update",
                         "built1.LateUpdate", "keeper.LateUpdate", "built1.OnGUI", "keeper.OnGUI",
                         "built1.OnDisable", "built1.OnDestroy", "built2.Awake", "built2.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameHooksLeaveThePasses) {
  for (int i = 0; i < 5; ++i) scene().CreateObject("q").AddComponent<Quiet>();
  scene().CreateObject("r").AddComponent<Recorder>(log, "r");
  Frame();
  // Six components exist, so a count of 1 means all five quiet ones have dropped out.
  EXPECT_EQ(scene().scheduledCount(Hook::Update), 1u);
  EXPECT_EQ(scene().scheduledCount(Hook::FixedUpdate), 1u);
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestroyOfObjectAndComponent) {
  SceneObject& o = scene().CreateObject("o");
  Ref<SceneObject> objRef = o;
  Ref<Recorder> compRef = o.AddComponent<Recorder>(log, "o");
  Ref<Component> baseRef = compRef;
  SceneObject& p = scene().CreateObject("p");
  Ref<Recorder> onlyComp = p.AddComponent<Recorder>(log, "p");
  // Destroys the component alone. Its object must remain, found by name but without a Recorder,
  // while `o` takes its component along.
  scene().Destroy(*onlyComp);
  scene().Destroy(o);
  // Until the end of the frame the references still read as filled.
  EXPECT_TRUE(objRef && compRef && onlyComp);
  Frame();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_FALSE(onlyComp);
  EXPECT_EQ(p.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene().Find("p"), &p);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildren) {
  SceneObject& parent = scene().CreateObject("parent");
  SceneObject& child = scene().CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(log, "child");
  Ref<SceneObject> childRef = child;
  scene().Destroy(parent);
  Frame();
  EXPECT_FALSE(childRef);
  // Only the parent was marked, so a count of zero shows that no child was left behind as a root.
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, FindingComponentsByPlaceAndType) {
  SceneObject& root = scene().CreateObject("root");
  SceneObject& mid = scene().CreateObject("mid", &root.transform());
  // The Recorder sits on an inactive object two levels down, so searches find it only when told to
  // include inactive ones.
  SceneObject& hidden = scene().CreateObject("hidden", &mid.transform(), false);
  auto& deep = hidden.AddComponent<Recorder>(log, "deep");
  auto& top = root.AddComponent<Quiet>();

  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
  // The search upwards may start from an inactive object.
  EXPECT_EQ(hidden.GetComponentInParent<Quiet>(), &top);
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(true), &deep);
  // This path is relative and leaves out the root's own name, and it reaches inactive objects.
  // Scene::Find starts its path at the root object.
  EXPECT_EQ(root.transform().Find("mid/hidden"), &hidden.transform());
  EXPECT_EQ(scene().Find("root/mid"), &mid);
  EXPECT_EQ(scene().Find("hidden"), nullptr) << "Find sees active objects only";
}

}  // namespace
}  // namespace tv
