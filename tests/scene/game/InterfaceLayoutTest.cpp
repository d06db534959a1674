// Every screen of the game laid out at the window and phone sizes a player has, at
// each interface scale, in the longest texts of its languages: no
// control they can reach lies off the screen or over another, and no text spills out
// of its box. Headless: the layout is the same maths the drawing uses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "LayoutCheck.h"
#include "flow/MenuFlow.h"
#include "flow/settings/DisplaySettings.h"
#include "flow/PauseFlow.h"
#include "garage/carselector.h"
#include "cameras/MouseOrbit.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "platform/splines/LevelGenerator.h"
#include "scoring/GotBonus.h"
#include "scoring/PlayerCrash.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"

namespace tv {
namespace {

// Characters, not bytes: "ü" is one.
size_t Letters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

struct ScreenSize {
  int w, h;
};

class InterfaceLayout : public test::EngineFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().input().SetScreen(GetParam().w, GetParam().h, 96);
    // Every term in the longest of its texts over the game's languages: a screen that
    // fits it fits each language.
    Localization& loc = Localization::Of(engine());
    Localization::Table longest;
    for (const std::string& language : Localization::Languages())
      for (const auto& [term, text] : loc.TableFor(language))
        if (Letters(text) > Letters(longest[term])) longest[term] = text;
    loc.Define("longest", longest);
    loc.SetLanguage("longest");
    // A player past the first launch's questions, so the screens themselves show.
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    engine().SetSceneBuilder([this](Scene& s) {
      scene::BuildGameScene(s, {TREVOLANT_DATA_DIR});
      if (autopilot) s.CreateObject("Autopilot").AddComponent<Autopilot>();
    });
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(); }
  void Press(const char* name) {
    SceneObject* o = scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_NE(o->GetComponent<Button>(), nullptr) << name;
    o->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  void StartRun() {
    links().modes->SelectTrafficMode();
    links().PressStart();
    Step(30);
  }
  // Loads the scene afresh, brings it to one screen and checks it.
  void Check(const char* screen, const std::function<void()>& show) {
    engine().LoadSceneNow();
    Step(3);
    show();
    if (HasFatalFailure()) return;
    // At every interface scale the player can choose.
    UiSystem& ui = *engine().service<UiSystem>();
    for (int scale = 0; scale < static_cast<int>(std::size(DisplaySettings::kInterfacePercents)); ++scale) {
      ui.interfaceScale = InterfaceScaleAt(scale);
      for (const std::string& fault : test::LayoutFaults(engine()))
        ADD_FAILURE() << screen << " at " << GetParam().w << "x" << GetParam().h << ", interface at "
                      << DisplaySettings::kInterfacePercents[scale] << " %: " << fault;
    }
    ui.interfaceScale = 1;
    // Every figure the run shows says what it counts.
    if (SceneObject* hud = scene().Find("gameHud"); hud && hud->activeInHierarchy())
      for (const std::string& fault : test::UnlabelledNumbers(engine(), *hud))
        ADD_FAILURE() << screen << " at " << GetParam().w << "x" << GetParam().h << ": " << fault;
  }
  bool autopilot = false;
};

TEST_P(InterfaceLayout, MenusFitTheScreen) {
  Check("main menu", [] {});
  Check("shop", [&] { Press("Shop"); });
  Check("settings", [&] { Press("Settings"); });
  Check("controls", [&] {
    Press("Settings");
    Press("SettingsControls");
  });
  Check("controls waiting for a key", [&] {
    Press("Settings");
    Press("SettingsControls");
    Press("Pad_indicator_right");
  });
  Check("buy question", [&] {
    prefs().SetInt("lanefarer_record", 1000000);
    engine().LoadSceneNow();
    Step(3);
    carselector::obj->NextCar();
    Step();
    Press("BuyButton");
  });
  Check("start on a car not owned", [&] {
    prefs().SetInt("lanefarer_record", 0);
    engine().LoadSceneNow();
    Step(3);
    carselector::obj->NextCar();
    links().PressStart();
    Step(2);
  });
}

// The first launch's bonus stands whole over the customise screen, under a title
// that says what it is.
TEST_P(InterfaceLayout, TheBonusIsTitledAndWholeOverTheCustomiseScreen) {
  Check("customise with the bonus", [&] {
    prefs().SetInt("veryfirstlaunch", 0);  // a first launch offers it
    engine().LoadSceneNow();
    Step(3);
    Press("CustomizeButton");
  });
  GotBonus* bonus = scene().FindObjectOfType<GotBonus>();
  ASSERT_NE(bonus, nullptr) << "offered";
  SceneObject& panel = *bonus->getBonusMenu;
  ASSERT_TRUE(panel.activeInHierarchy());
  const Rect r = panel.GetComponent<RectTransform>()->screenRect();
  UiSystem& ui = *engine().service<UiSystem>();
  for (const Vector2 at : {r.center(), Vector2{r.xMin() + 3, r.yMin() + 3}, Vector2{r.xMax() - 3, r.yMin() + 3},
                           Vector2{r.xMin() + 3, r.yMax() - 3}, Vector2{r.xMax() - 3, r.yMax() - 3}}) {
    const UiRaycastHit hit = ui.Raycast(at);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.object->transform().IsChildOf(panel.transform()))
        << "at " << at.x << "," << at.y << " the player sees " << hit.object->name();
  }
  Transform* title = panel.transform().Find("Title");
  ASSERT_NE(title, nullptr) << "the pop-up says what it is";
  EXPECT_EQ(title->gameObject().GetComponent<Text>()->text, Localization::Of(engine()).Get("bonus_title"));
}

// The car on show, seen from every side as the showcase turns, lies whole on the screen
// and under no control of the menu or the garage (the box of its drawn parts, as the
// garage camera projects it).
TEST_P(InterfaceLayout, TheGarageCarStandsClearOfTheMenu) {
  prefs().SetInt("veryfirstlaunch", 1);  // no first launch's bonus over it
  engine().LoadSceneNow();
  Step(3);
  SceneObject* cam = scene().Find("GarageCamera");
  ASSERT_NE(cam, nullptr);
  const Camera& camera = *cam->GetComponent<Camera>();
  MouseOrbit& orbit = *cam->GetComponent<MouseOrbit>();
  ASSERT_TRUE(carselector::obj && carselector::obj->selectedGameCar);
  const float w = static_cast<float>(GetParam().w), h = static_cast<float>(GetParam().h);
  UiSystem& ui = *engine().service<UiSystem>();
  for (float yaw = 0; yaw < 360; yaw += 45) {
    orbit.x = yaw;
    Step();
    Bounds car;
    bool first = true;
    for (MeshRenderer* r : carselector::obj->selectedGameCar->GetComponentsInChildren<MeshRenderer>()) {
      // The contact shadow lies on the floor round the car; it is not the car.
      if (!r->gameObject().activeInHierarchy() || r->gameObject().name() == "ContactShadow") continue;
      const Bounds b = r->bounds();
      if (first) car = b; else car.Encapsulate(b);
      first = false;
    }
    ASSERT_FALSE(first) << "the car draws";
    float x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int i = 0; i < 8; ++i) {
      const Vector3 c{i & 1 ? car.max().x : car.min().x, i & 2 ? car.max().y : car.min().y,
                      i & 4 ? car.max().z : car.min().z};
      const Vector3 p = camera.WorldToScreenPoint(c, GetParam().w, GetParam().h);
      x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y), x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
    }
    const std::string at = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + " from " +
                           std::to_string(static_cast<int>(yaw)) + " degrees: car at " + std::to_string(int(x0)) +
                           ".." + std::to_string(int(x1)) + " x " + std::to_string(int(y0)) + ".." +
                           std::to_string(int(y1));
    EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h) << at << " leaves the screen";
    for (const Selectable* s : ui.selectables()) {
      const SceneObject& o = s->gameObject();
      const RectTransform* rt = o.GetComponent<RectTransform>();
      if (!s->enabled() || !o.activeInHierarchy() || !rt) continue;
      const Rect r = rt->screenRect();
      if (r.width <= 0 || r.height <= 0 || !ui.Raycast(r.center())) continue;
      const float ox = std::fmin(x1, r.xMax()) - std::fmax(x0, r.xMin());
      const float oy = std::fmin(y1, r.yMax()) - std::fmax(y0, r.yMin());
      EXPECT_FALSE(ox > 2 && oy > 2) << at << " under " << o.name() << " at " << int(r.xMin()) << ".."
                                     << int(r.xMax()) << " x " << int(r.yMin()) << ".." << int(r.yMax());
    }
  }
}

TEST_P(InterfaceLayout, RunScreensFitTheScreen) {
  autopilot = true;  // it closes the first run's hint as a player would
  Check("run", [&] {
    StartRun();
    // The speed shows in every view: it is the interface's, not the dashboard's.
    SceneObject* speed = scene().Find("SpeedText");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->activeInHierarchy()) << "the speed shows in the run";
  });
  Check("race track run", [&] {
    links().modes->SelectRaceTrackMode();
    links().PressStart();
    for (int i = 0; i < 600 && !(LevelGenerator::instance && LevelGenerator::instance->ready); ++i) Step();
    ASSERT_TRUE(LevelGenerator::instance && LevelGenerator::instance->ready);
    Step(30);
  });
  Check("drift run", [&] {
    links().modes->SelectDriftMode();
    links().PressStart();
    Step(30);
  });
  Check("pause", [&] {
    StartRun();
    links().pause->PauseGame();
    Step(2);
  });
  Check("game over", [&] {
    StartRun();
    PlayerCrash* crash = scene().FindObjectOfType<PlayerCrash>();
    ASSERT_NE(crash, nullptr);
    crash->freeride = false;
    crash->lifes = 0;  // the last life lost
    Step(5);
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceLayout,
                         ::testing::Values(ScreenSize{1024, 576}, ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{2560, 1440}, ScreenSize{1280, 960}, ScreenSize{2340, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace tv
