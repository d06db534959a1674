// The menu screens on the real interface toolkit: every button is there, usable,
// on the screen and clear of the others in landscape and portrait; texts come
// through localisation; the track lists step, wrap and store their keys.
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Entries.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roads/tracks.h"
#include "scene/menus/MenuScreens.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class MenuScreensTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    InstallPhysics(engine());
    worlds_ = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  }

  void ExpectUsableLayout(SceneObject& screen, int w, int h) {
    input().SetScreen(w, h, 160);
    const bool was = screen.activeSelf();
    screen.SetActive(true);
    const std::vector<Button*> buttons = screen.GetComponentsInChildren<Button>();
    EXPECT_FALSE(buttons.empty()) << screen.name();
    std::vector<Rect> rects;
    for (Button* b : buttons) {
      const Rect r = b->GetComponent<RectTransform>()->screenRect();
      const std::string who = screen.name() + "/" + b->gameObject().name() + " at " + std::to_string(w) + "x" +
                              std::to_string(h);
      EXPECT_TRUE(b->IsInteractable()) << who;
      EXPECT_GE(r.xMin(), 0) << who;
      EXPECT_GE(r.yMin(), 0) << who;
      EXPECT_LE(r.xMax(), static_cast<float>(w)) << who;
      EXPECT_LE(r.yMax(), static_cast<float>(h)) << who;
      // Big enough for a thumb: 7 mm at 160 dpi is about 44 px.
      EXPECT_GE(r.width, 44) << who;
      EXPECT_GE(r.height, 44) << who;
      for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_FALSE(rects[i].Overlaps(r)) << who << " overlaps " << buttons[i]->gameObject().name();
      rects.push_back(r);
    }
    screen.SetActive(was);
  }

  scene::TrackWorlds worlds_;
};

TEST_F(MenuScreensTest, EveryButtonIsUsableInLandscapeAndPortrait) {
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  ASSERT_TRUE(m.main.start && m.main.quit && m.main.trafficMode && m.main.driftMode && m.main.raceTrackMode);
  ASSERT_TRUE(m.pause.resume && m.pause.restart && m.pause.mainMenu && m.pause.coins);
  ASSERT_TRUE(m.ifRestart.yes && m.ifRestart.no && m.hint.close && m.run.pause);
  EXPECT_TRUE(m.main.raceTrackMode->gameObject().activeSelf()) << "the race track sits in the mode row";
  for (SceneObject* s : {m.main.root.get(), m.pause.root.get(), m.ifRestart.root.get(), m.hint.root.get(),
                         m.run.topBar.get(), m.main.driftTracks.root.get()})
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}}) ExpectUsableLayout(*s, w, h);
  // The run's groups exist by their names, and only the main menu shows at first.
  for (const char* name : {"gameHud", "topBar", "gameIcons", "bl", "br", "panelRotate", "loading", "ifRestart",
                           "hintForStreetRacing", "PauseMenu"}) {
    Transform* t = m.canvas->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->gameObject().activeSelf()) << name;
  }
  EXPECT_TRUE(m.main.root->activeInHierarchy());
}

TEST_F(MenuScreensTest, LoadingCoversTheScreenAndTextsAreLocalised) {
  const uint64_t mark = Log::Mark();
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 0u) << "every term is in en.toml";
  input().SetScreen(720, 1280, 160);
  m.loading.root->SetActive(true);
  const Rect r = m.loading.root->GetComponent<RectTransform>()->screenRect();
  EXPECT_EQ(r.width, 720);
  EXPECT_EQ(r.height, 1280);
  EXPECT_EQ(m.loading.text->text, "Loading…");
  EXPECT_EQ(m.main.start->GetComponentInChildren<Text>(true)->text, "Start");
  EXPECT_EQ(m.pause.mainMenu->GetComponentInChildren<Text>(true)->text, "Main menu");
  // No label shows a bare term: each one differs from the term it was made from.
  for (Text* t : m.canvas->GetComponentsInChildren<Text>(true)) {
    EXPECT_FALSE(t->text.empty()) << t->gameObject().name();
    EXPECT_EQ(t->text.find("menu_"), std::string::npos) << t->text;
    EXPECT_EQ(t->text.find("track_"), std::string::npos) << t->text;
  }
}

TEST_F(MenuScreensTest, TrackArrowsStepWrapStoreAndSwitchThePreview) {
  prefs().SetInt("track", 1);
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  scene::TrackPanel& p = m.main.trafficTracks;
  ASSERT_TRUE(p.list);
  const size_t n = worlds_.traffic.size();
  ASSERT_EQ(p.list->track.size(), n);
  ASSERT_EQ(p.previews.size(), n);
  auto shown = [&] {
    std::vector<size_t> on;
    for (size_t i = 0; i < n; ++i)
      if (p.previews[i]->activeSelf()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(p.list->selectedTrack, 1) << "the stored choice is shown when the menu opens";
  EXPECT_EQ(shown(), std::vector<size_t>{1});
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(p.list->track[i].trackGO.get(), worlds_.traffic[i].root.get());

  struct Case {
    bool next;
    int expected;
  };
  // On from 1 round to the first entry, then back over the wrap.
  const int count = static_cast<int>(n), last = count - 1;
  std::vector<Case> cases;
  for (int k = 1; k < count; ++k) cases.push_back({true, (1 + k) % count});
  cases.push_back({false, last});
  cases.push_back({false, last - 1});
  for (Case c : cases) {
    (c.next ? p.next : p.prev)->onClick.Invoke();
    EXPECT_EQ(p.list->selectedTrack, c.expected);
    EXPECT_EQ(prefs().GetInt("track", -1), c.expected);
    EXPECT_EQ(shown(), std::vector<size_t>{static_cast<size_t>(c.expected)});
  }
  // The preview names the track as the world is called in the menu.
  EXPECT_EQ(p.previews[0]->GetComponentInChildren<Text>(true)->text, worlds_.traffic[0].name);

  // The drift list keeps its own key and leaves the traffic one alone.
  scene::TrackPanel& d = m.main.driftTracks;
  d.root->SetActive(true);
  d.next->onClick.Invoke();
  EXPECT_EQ(prefs().GetInt("driftTrack", -1), 0) << "one drift world: next wraps to itself";
  EXPECT_EQ(prefs().GetInt("track", -1), last - 1);
  EXPECT_EQ(d.list->track[0].trackGO.get(), worlds_.drift[0].root.get());
  EXPECT_FALSE(d.list->track[0].trafficGO);
}

TEST_F(MenuScreensTest, StoredDriftModeOpensOnTheDriftList) {
  prefs().SetInt("gameMode", 2);
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  EXPECT_TRUE(m.main.driftTracks.root->activeInHierarchy());
  EXPECT_FALSE(m.main.trafficTracks.root->activeSelf());
}

TEST_F(MenuScreensTest, TheChosenModeStandsOutAndFollowsTheStoredMode) {
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  auto face = [](Button* b) { return b->GetComponent<Image>()->color; };
  struct Case {
    int stored;
    Button* chosen;
  };
  // An unknown stored mode reads as drift, as the run start does.
  for (Case c : {Case{2, m.main.driftMode.get()}, Case{0, m.main.trafficMode.get()}, Case{7, m.main.driftMode.get()}}) {
    prefs().SetInt("gameMode", c.stored);
    Step(1);
    for (Button* b : {m.main.trafficMode.get(), m.main.driftMode.get()})
      EXPECT_EQ(face(b) == scene::menu_colors::kSelected, b == c.chosen) << b->gameObject().name() << " mode " << c.stored;
  }
}

// Settings read from a file that cannot be written: the main menu says that changes
// will not be kept; with a store that saves it says nothing.
TEST_F(MenuScreensTest, TheMainMenuSaysWhenSettingsCannotBeKept) {
  scene::Menus saving = scene::BuildMenus(scene(), worlds_);
  EXPECT_FALSE(saving.main.settingsNotKept);

  engine_ = std::make_unique<Engine>(prefs::SessionOnly({}, "'settings.db' is read-only here"), 12345);
  InstallPhysics(engine());
  worlds_ = scene::BuildTrackWorlds(scene(), TREVOLANT_DATA_DIR);
  scene::Menus m = scene::BuildMenus(scene(), worlds_);
  ASSERT_TRUE(m.main.settingsNotKept);
  EXPECT_NE(m.main.settingsNotKept->text.find("will not be kept"), std::string::npos) << m.main.settingsNotKept->text;
  EXPECT_TRUE(m.main.settingsNotKept->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace tv
