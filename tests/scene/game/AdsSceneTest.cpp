// The consent questions and a repair video in the whole game scene, headless, worked
// through the buttons a player presses: a first launch answers the consent panel and
// the two dialogs, a run crashes out, the repair video plays on the house adapter to
// its end, and the run goes on with two lives. The consent panel's close button puts
// the question off, keys alone can answer it, and pop-ups close by their button or
// their shade.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/ConsentPanel.h"
#include "ads/InterstitialLoad.h"
#include "ads/RewardedAvailable.h"
#include "flow/GameStart.h"
#include "garage/carselector.h"
#include "flow/MenuFlow.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/services/HouseAdAdapter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

class AdsSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    logDir = std::filesystem::temp_directory_path() / ("tv_ads_scene_" + std::to_string(::getpid()));
    std::filesystem::remove_all(logDir);
    Analytics::Of(engine()).folder = logDir.string();
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(logDir);
  }
  // Presses a button the way the event system does on a click.
  void Press(Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name();
    ASSERT_TRUE(b->IsInteractable());
    PointerEvent e;
    b->OnPointerClick(e);
    Step();
  }
  template <class T>
  Button* ButtonWith() {
    T* c = scene().FindObjectOfType<T>(true);
    return c ? c->template GetComponent<Button>() : nullptr;
  }
  std::filesystem::path logDir;
};

TEST_F(AdsSceneTest, FirstLaunchConsentThenACrashIsRepairedByAHouseVideo) {
  // The settings screen's keys reach the links and the cloud row's button too.
  const SettingsNavigator* nav = scene().FindObjectOfType<SettingsNavigator>(true);
  ASSERT_NE(nav, nullptr);
  std::vector<std::string> reached;
  for (const Ref<Selectable>& s : nav->order)
    if (s) reached.push_back(s->gameObject().name());
  for (const char* name : {"Privacy", "PartnerPrivacy", "News", "RateUs", "CloudSave"})
    EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;

  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  CheckGDPR* panel = scene().FindObjectOfType<CheckGDPR>();
  ASSERT_NE(panel, nullptr) << "a first launch shows the game's consent panel";
  Press(ButtonWith<GDPRAgree>());
  EXPECT_FALSE(panel->gameObject().activeSelf());
  ASSERT_TRUE(dialogs.IsDialogVisible()) << "then the terms";
  Press(dialogs.current().accept.get());
  ASSERT_TRUE(dialogs.IsDialogVisible()) << "then the consent dialog";
  Press(dialogs.current().accept.get());  // personalisation left on
  // The log folder is checked on a worker thread; events count from its answer on.
  Analytics& analytics = Analytics::Of(engine());
  for (int i = 0; i < 500 && !(InterstitialLoad::RewardedIsLoaded && analytics.collecting()); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(InterstitialLoad::RewardedIsLoaded) << "the house adapter filled the rewarded ad";
  ASSERT_TRUE(analytics.collecting());
  EXPECT_TRUE(Log::ContainsSince(logMark_, "Adapter: house is initialized."));

  // A purchase in the garage, then a run that crashes out.
  prefs().SetInt("lanefarer_record", 1000000);
  carselector::obj->NextCar();
  carselector::obj->BuyCar();

  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  GameStart::obj->HintForStreetRacingClose();  // the first runs open with the street-racing hint
  PlayerCrash& crash = *scene().FindObjectOfType<PlayerCrash>(true);
  RunFor(1);
  crash.lifes = 0;  // the last life went in a scrape
  Step(2);
  ASSERT_TRUE(crash.gameOverPanel->activeInHierarchy());
  Button* repair = nullptr;
  for (Button* b : crash.gameOverPanel->GetComponentsInChildren<Button>())
    if (b->gameObject().name() == "RepairVideo") repair = b;
  ASSERT_NE(repair, nullptr);
  EXPECT_TRUE(repair->gameObject().activeSelf()) << "a loaded ad and no free ride show the repair button";
  Press(repair);
  Step();

  // The showcase covers the game for its ten seconds; the reward comes at the end.
  HouseAdShow* show = scene().FindObjectOfType<HouseAdShow>();
  ASSERT_NE(show, nullptr);
  EXPECT_FALSE(crash.gameOverPanel->GetComponentInParent<Canvas>()->enabled()) << "the game's interface is hidden";
  Camera* adCamera = show->GetComponentInChildren<Camera>();
  ASSERT_NE(adCamera, nullptr);
  EXPECT_GT(adCamera->depth, 50.0f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.5f) << "the ad is heard at the application volume";
  RunFor(9);
  EXPECT_FALSE(PlayerCrash::repairCar);
  EXPECT_FALSE(show->close->gameObject().activeSelf()) << "no way out before the end";
  EXPECT_EQ(crash.lifes, 0);
  RunFor(1.2f);
  ASSERT_TRUE(show->close->gameObject().activeSelf());
  Press(show->close.get());
  Step(3);

  EXPECT_EQ(crash.lifes, 2) << "the repair brings two lives";
  EXPECT_FALSE(crash.gameOverPanel->activeSelf());
  EXPECT_TRUE(crash.gameOverPanel->GetComponentInParent<Canvas>()->enabled()) << "the interface is back";
  EXPECT_FALSE(scene().FindObjectOfType<HouseAdShow>()) << "the showcase is gone";
  RunFor(2);
  EXPECT_FLOAT_EQ(time().timeScale, 1) << "the run goes on";
  EXPECT_EQ(crash.lifes, 2);
  EXPECT_TRUE(GameStart::obj->gameStarted);
  EXPECT_TRUE(InterstitialLoad::RewardedIsLoaded) << "the next ad is loaded";

  // The event log saw the consent answer and the run, each once.
  std::ifstream in(Analytics::Of(engine()).logPath());
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\"event\":\"consent_answer\",\"ads\":\"yes\""), std::string::npos) << all;
  EXPECT_NE(all.find("\"event\":\"run_started\""), std::string::npos) << all;
  EXPECT_NE(all.find("\"event\":\"purchase\",\"item\":\"car\""), std::string::npos) << all;
}

// A named button anywhere in the scene, active or not.
Button* Named(Scene& scene, const std::string& name) {
  for (Button* b : scene.FindObjectsOfType<Button>(true))
    if (b->gameObject().name() == name) return b;
  return nullptr;
}

TEST_F(AdsSceneTest, ClosingTheConsentPanelPutsTheQuestionOffUntilTheMenuAsksItAgain) {
  CheckGDPR* panel = scene().FindObjectOfType<CheckGDPR>();
  ASSERT_NE(panel, nullptr);
  CloseGDPR* closer = scene().FindObjectOfType<CloseGDPR>();
  ASSERT_NE(closer, nullptr);
  Button* ask = closer->privacy->GetComponent<Button>();
  ASSERT_NE(ask, nullptr);
  EXPECT_FALSE(ask->gameObject().activeInHierarchy()) << "nothing to ask again yet";

  Press(closer->GetComponent<Button>());
  EXPECT_FALSE(closer->currentMenu->activeSelf());
  EXPECT_FALSE(closer->blocker->activeSelf()) << "the menu takes presses again";
  EXPECT_TRUE(ask->gameObject().activeInHierarchy()) << "the main menu offers the question again";
  EXPECT_FALSE(prefs().HasKey("GDPR_WINDOW_WAS_SHOWN")) << "not answered";
  EXPECT_FALSE(scene().FindObjectOfType<InterstitialLoad>()) << "no ads set-up without an answer";
  EXPECT_FALSE(ConsentDialogs::Of(engine()).IsDialogVisible());

  // The settings' privacy link asks it again too, over the screen.
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  for (Button* b : links.mainMenu->GetComponentsInChildren<Button>())
    if (b->gameObject().name() == "Settings") Press(b);
  Press(Named(scene(), "Privacy"));
  EXPECT_TRUE(closer->currentMenu->activeInHierarchy());
  EXPECT_GT(closer->currentMenu->GetComponentInParent<Canvas>()->sortingOrder,
            Named(scene(), "Privacy")->GetComponentInParent<Canvas>()->sortingOrder)
      << "drawn over the settings";
  Press(closer->GetComponent<Button>());
  Press(scene().FindObjectOfType<SettingsNavigator>()->back.get());

  Press(ask);
  EXPECT_TRUE(closer->currentMenu->activeInHierarchy());
  EXPECT_TRUE(closer->blocker->activeInHierarchy());
  EXPECT_FALSE(ask->gameObject().activeSelf());
  Press(ButtonWith<GDPRRefuse>());
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(prefs().GetInt("GDPR_WINDOW_WAS_SHOWN"), 1);
  EXPECT_TRUE(ConsentDialogs::Of(engine()).IsDialogVisible()) << "answered, the set-up goes on to the terms";
}

// The panel's answer is what the privacy choices start from, and saving them as they
// are keeps it: "No, thanks" never turns into a yes by the toggle's default.
TEST_F(AdsSceneTest, ThePanelsAnswerIsCarriedIntoThePrivacyChoices) {
  struct Case {
    const char* answer;
    bool agree;
    ConsentState saved;
  };
  for (const Case& c : {Case{"agree", true, ConsentState::Yes}, Case{"no, thanks", false, ConsentState::No}}) {
    SCOPED_TRACE(c.answer);
    // A first launch again: a fresh store, and no ads controller kept from the last case.
    if (InterstitialLoad::obj) scene().Destroy(InterstitialLoad::obj->gameObject());
    Step();
    prefs().DeleteAll();
    engine().LoadSceneNow();
    Step();
    ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
    Press(c.agree ? ButtonWith<GDPRAgree>() : ButtonWith<GDPRRefuse>());
    ASSERT_TRUE(dialogs.IsDialogVisible());
    Press(dialogs.current().accept.get());  // the terms
    ASSERT_EQ(dialogs.current().toggles.size(), 1u);
    ASSERT_TRUE(dialogs.current().toggles[0]);
    EXPECT_EQ(dialogs.current().toggles[0]->isOn(), c.agree) << "the toggle as the dialog opens";
    Press(dialogs.current().accept.get());  // saved as shown
    EXPECT_EQ(dialogs.GetConsentState("Ads"), c.saved);
    EXPECT_EQ(prefs().GetInt("consent.Ads", -1), c.agree ? 1 : 0);
  }
}

// A run started while a consent question is still up (--mode on a fresh store, or
// Start reached some other way) never drives under it: the question is put off.
TEST_F(AdsSceneTest, ARunStartsWithTheConsentQuestionsPutOff) {
  enum class Up { Panel, Terms, Consent };
  for (const Up up : {Up::Panel, Up::Terms, Up::Consent}) {
    SCOPED_TRACE(up == Up::Panel ? "the panel" : up == Up::Terms ? "the terms" : "the consent dialog");
    if (InterstitialLoad::obj) scene().Destroy(InterstitialLoad::obj->gameObject());
    Step();
    prefs().DeleteAll();
    if (up == Up::Terms) prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);  // answered, quit before the terms
    engine().LoadSceneNow();
    Step();
    ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
    if (up == Up::Consent) {
      Press(ButtonWith<GDPRAgree>());
      Press(dialogs.current().accept.get());
    }
    ASSERT_EQ(dialogs.IsDialogVisible(), up != Up::Panel);
    const uint64_t mark = Log::Mark();
    auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
    links.modes->SelectTrafficMode();
    links.PressStart();
    Step(3);
    ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
    EXPECT_FALSE(dialogs.IsDialogVisible());
    const CloseGDPR* closer = scene().FindObjectOfType<CloseGDPR>(true);
    ASSERT_NE(closer, nullptr);
    EXPECT_FALSE(closer->currentMenu->activeInHierarchy()) << "the panel is not over the run";
    EXPECT_FALSE(closer->blocker->activeInHierarchy());
    EXPECT_FALSE(links.mainMenu->activeInHierarchy()) << "nor is the menu brought back over it";
    EXPECT_EQ(dialogs.GetConsentState("Ads"), ConsentState::NotAnswered) << "putting off answers nothing";
    if (up == Up::Panel) {
      EXPECT_FALSE(prefs().HasKey("GDPR_WINDOW_WAS_SHOWN")) << "asked again later";
    } else {
      for (int i = 0; i < 100 && !Log::ContainsSince(mark, "RequestNonPersonalAD"); ++i) Step();
      EXPECT_TRUE(Log::ContainsSince(mark, "RequestNonPersonalAD")) << "the ads go on without personalisation";
    }
  }
}

TEST_F(AdsSceneTest, AFirstLaunchIsAnsweredWithKeysAlone) {
  auto key = [&](KeyCode k) {
    input().QueueKey(k, true);
    Step();
    input().QueueKey(k, false);
    Step();
  };
  const CloseGDPR* closer = scene().FindObjectOfType<CloseGDPR>();
  ASSERT_NE(closer, nullptr);
  const EventSystem* es = EventSystem::Current(*closer);
  ASSERT_NE(es, nullptr);
  auto selected = [&] { return es->currentSelectedGameObject() ? es->currentSelectedGameObject()->name() : "nothing"; };
  EXPECT_EQ(selected(), "CloseConsent") << "no answer is chosen for the player";
  key(KeyCode::DownArrow);
  key(KeyCode::DownArrow);
  EXPECT_EQ(selected(), "Agree");
  key(KeyCode::Return);
  EXPECT_EQ(prefs().GetInt("GDPR"), 1);

  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  ASSERT_TRUE(dialogs.IsDialogVisible());
  EXPECT_EQ(selected(), "Accept") << "the terms' accept button waits for Return";
  key(KeyCode::Return);
  ASSERT_TRUE(dialogs.IsDialogVisible()) << "the consent dialog";
  key(KeyCode::Tab);  // from its button round to the toggle
  ASSERT_EQ(selected(), "Toggle");
  key(KeyCode::Return);
  key(KeyCode::Tab);
  EXPECT_EQ(selected(), "Save");
  key(KeyCode::Return);
  EXPECT_FALSE(dialogs.IsDialogVisible());
  EXPECT_EQ(dialogs.GetConsentState("Ads"), ConsentState::No) << "the toggle was switched off by keys";
}

TEST_F(AdsSceneTest, PopUpsCloseByTheirButtonOrTheirShadeAndOpenAgainWhole) {
  for (const char* name : {"CloseShop", "CloseNoMoney", "CloseBonus"}) {
    SCOPED_TRACE(name);
    Button* close = Named(scene(), name);
    ASSERT_NE(close, nullptr);
    const ClosePopUp* closer = close->GetComponent<ClosePopUp>();
    ASSERT_NE(closer, nullptr);
    SceneObject& popUp = *closer->popUp;
    SceneObject& shade = *closer->blockingButton;
    ASSERT_EQ(shade.transform().parent(), popUp.transform().parent());
    EXPECT_LT(shade.transform().GetSiblingIndex(), popUp.transform().GetSiblingIndex()) << "drawn behind the notice";
    for (int pass = 0; pass < 3; ++pass) {
      popUp.SetActive(true);  // as the shop or the bonus opens it
      Step();
      ASSERT_TRUE(popUp.activeInHierarchy());
      EXPECT_TRUE(shade.activeInHierarchy()) << "the shade comes with it";
      EXPECT_TRUE(close->gameObject().activeInHierarchy()) << "its close button too, every time";
      if (pass == 0) Press(close);
      if (pass == 1) Press(shade.GetComponent<Button>());
      if (pass == 2) {
        input().QueueKey(KeyCode::Escape, true);
        Step();
        input().QueueKey(KeyCode::Escape, false);
        Step();
      }
      EXPECT_FALSE(popUp.activeSelf()) << "pass " << pass;
      EXPECT_FALSE(shade.activeSelf()) << "pass " << pass;
    }
  }
}

}  // namespace
}  // namespace tv
