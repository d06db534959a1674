// Consent on first and later launches, the rewarded ad's life cycle on a scripted
// adapter, the coins and repair videos, and the links.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/AdLinks.h"
#include "ads/ConsentPanel.h"
#include "ads/InterstitialLoad.h"
#include "ads/Links.h"
#include "ads/RewardedAvailable.h"
#include "car/dashboard/FlatOdometer.h"
#include "flow/MenuFlow.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/services/FakeAdAdapter.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VectorIcon.h"
#include "scoring/PlayerCrash.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Drives the ads, consent, reward and link components through a test engine, with scripted ad
// adapters that load, show and fail on command. A test first stores the prefs a launch would find,
// then activates an object that was built inactive and steps frames until its effects appear in
// the log, the prefs or the objects' active flags. Parts of the code under test talk through
// static flags, such as whether an ad is loaded and whether coins or a repair are due. A test that
// relies on such a flag therefore sets or clears it by hand first.
class AdsTest : public test::EngineFixture {
 protected:
  // The raw pointers are taken before the adapters are moved into the service and stay only as
  // handles for scripting and checking. One adapter is told not to initialize, so set-up meets a
  // ready and an unready adapter together.
  void SetUp() override {
    UiSystem::Install(engine());
    auto a = std::make_unique<FakeAdAdapter>("fake");
    fake = a.get();
    auto m = std::make_unique<FakeAdAdapter>("mediated");
    mediated = m.get();
    mediated->initializes = false;
    AdvertisingService::Of(engine()).AddAdapter(std::move(a));
    AdvertisingService::Of(engine()).AddAdapter(std::move(m));
    menu = scene().CreateObject("Menu");
  }
  // The ads object, woken like the consent panel wakes it.
  InterstitialLoad& Wake() {
    // Created inactive so that the menu reference is in place before activation wakes the
    // component.
    SceneObject& o = scene().CreateObject("Ads", nullptr, false);
    auto& ads = o.AddComponent<InterstitialLoad>();
    ads.menuToHideAtConsentWindow = menu;
    o.SetActive(true);
    Step();
    return ads;
  }
  ConsentDialogs& dialogs() { return ConsentDialogs::Of(engine()); }
  // Invokes the click handler directly and then runs a frame, so callers can check the result at
  // once. A failed assertion here leaves only this helper, not the calling test.
  void Press(const Ref<Button>& b) {
    ASSERT_TRUE(b);
    b->onClick.Invoke();
    Step();
  }
  // Finds a line logged at any time since the fixture's mark, not just in the last frame.
  bool Logged(const std::string& line) { return Log::ContainsSince(logMark_, line); }
  FakeAdAdapter* fake = nullptr;
  FakeAdAdapter* mediated = nullptr;
  Ref<SceneObject> menu;
};

TEST_F(AdsTest, FirstLaunchGoesFromThePanelThroughTermsAndConsentToSetUp) {
  // Ads object and panel both start inactive: waking the panel must leave the ads object asleep
  // until the player agrees.
  SceneObject& adsObject = scene().CreateObject("Ads", nullptr, false);
  adsObject.AddComponent<InterstitialLoad>().menuToHideAtConsentWindow = menu;
  SceneObject& panel = scene().CreateObject("GDPR", nullptr, false);
  panel.AddComponent<CheckGDPR>().appodealInitialization = adsObject;
  auto& agree = panel.AddComponent<GDPRAgree>();
  agree.ThisMenu = panel;
  agree.NextMenu = menu;
  agree.AppodealInitialization = adsObject;
  panel.SetActive(true);
  Step();
  EXPECT_TRUE(panel.activeSelf()) << "the panel stays up on a first launch";
  EXPECT_FALSE(adsObject.activeSelf());

  agree.Agree();
  Step();
  EXPECT_EQ(prefs().GetInt("GDPR"), 1);
  EXPECT_EQ(prefs().GetInt("GDPR_WINDOW_WAS_SHOWN"), 1);
  EXPECT_FALSE(panel.activeSelf());
  ASSERT_TRUE(dialogs().IsDialogVisible()) << "the terms dialog";
  // This flag is stored before the consent question is answered. A launch broken off in between
  // therefore finds it set with no answer stored, which is the "interrupted" case of the next
  // test.
  EXPECT_EQ(prefs().GetInt("FirstStart"), 1) << "stored as soon as the terms show";
  EXPECT_FALSE(menu->activeSelf()) << "the menu hides under the dialogs";
  EXPECT_TRUE(fake->requests.empty()) << "no ad before consent";

  Press(dialogs().current().accept);
  ASSERT_TRUE(dialogs().IsDialogVisible()) << "the consent dialog";
  // Taken only after the terms are accepted, because the current dialog is now the consent one.
  // The reference is used only until that dialog is accepted in turn.
  const auto& toggles = dialogs().current().toggles;
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_TRUE(toggles[0]->isOn()) << "on by default";
  // The answer shows as a tick and a word, not by colour alone.
  auto shown = [&] {
    // The word is looked for under the toggle's parent and the tick under the toggle itself.
    // Hidden components are filtered out, so switching off must both change the word and hide the
    // tick: "On+tick" becomes "Off".
    std::string out;
    for (Text* t : toggles[0]->transform().parent()->gameObject().GetComponentsInChildren<Text>())
      if (t->isActiveAndEnabled() && (t->text == "On" || t->text == "Off")) out += t->text;
    for (VectorIcon* v : toggles[0]->gameObject().GetComponentsInChildren<VectorIcon>())
      if (v->isActiveAndEnabled() && v->shape == VectorIcon::Shape::Tick) out += "+tick";
    return out;
  };
  EXPECT_EQ(shown(), "On+tick");
  toggles[0]->isOn(false);
  EXPECT_EQ(shown(), "Off");
  // Switched back on because the stored answer is expected to be Yes once the dialog is accepted.
  toggles[0]->isOn(true);
  bool titled = false, described = false;
  for (Text* t : dialogs().current().root->GetComponentsInChildren<Text>()) {
    titled |= t->text == "Ads Personalisation";
    described |= t->text ==
                 "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, "
                 "but they will no longer be tailored to you.";
  }
  EXPECT_TRUE(titled);
  EXPECT_TRUE(described);

  Press(dialogs().current().accept);
  Step();
  EXPECT_FALSE(dialogs().IsDialogVisible());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(dialogs().GetConsentState("Ads"), ConsentState::Yes);
  EXPECT_TRUE(Logged("Initialization complete."));
  EXPECT_TRUE(Logged("Adapter: fake is initialized."));
  EXPECT_TRUE(Logged("Adapter: mediated not ready."));
  EXPECT_TRUE(Logged("RequestPersonalAD"));
  // Asserted rather than expected, since the next line reads the first element.
  ASSERT_EQ(fake->requests.size(), 1u);
  EXPECT_FALSE(fake->requests[0].nonPersonalized());
  EXPECT_TRUE(fake->metaData["privacy.consent"]);
  EXPECT_TRUE(fake->metaData["gdpr.consent"]);
  EXPECT_TRUE(InterstitialLoad::RewardedIsLoaded);
  EXPECT_FLOAT_EQ(fake->appVolume, 0) << "the application volume is the stored master volume";
}

TEST_F(AdsTest, LaterLaunchesSetUpAtOnceWithTheStoredAnswer) {
  // "answered" says whether a consent answer is stored at all and "yes" what it holds; "npa" is
  // the expected outcome, a request for non-personalised ads.
  struct Case {
    const char* name;
    bool answered, yes;
    bool npa;
  };
  // Ads are personalised only after a stored yes. In the third case the key is deleted, so a
  // missing answer must count as a refusal.
  for (const Case c : {Case{"refused", true, false, true}, Case{"agreed", true, true, false},
                       Case{"interrupted before the consent closed", false, false, true}}) {
    SCOPED_TRACE(c.name);
    // Marks the first launch as past, so no dialog may appear and set-up must go ahead on the
    // stored answer alone.
    prefs().SetInt("FirstStart", 1);
    if (c.answered)
      prefs().SetInt(ConsentDialogs::StateKey("Ads"), c.yes ? 1 : 0);
    else
      prefs().DeleteKey(ConsentDialogs::StateKey("Ads"));
    // The adapter outlives each round of the loop, so its list is emptied to make the count below
    // belong to this case.
    fake->requests.clear();
    InterstitialLoad& ads = Wake();
    Step();
    EXPECT_FALSE(dialogs().IsDialogVisible());
    ASSERT_EQ(fake->requests.size(), 1u);
    EXPECT_EQ(fake->requests[0].nonPersonalized(), c.npa);
    EXPECT_EQ(fake->metaData["privacy.consent"], !c.npa);
    EXPECT_EQ(fake->metaData["gdpr.consent"], !c.npa);
    EXPECT_TRUE(Logged(c.npa ? "RequestNonPersonalAD" : "RequestPersonalAD"));
    // The controller must go before the next round, because a second one waking beside it would
    // hand over its menu and remove itself without setting up.
    scene().DestroyImmediate(ads.gameObject());
  }
}

TEST_F(AdsTest, TheRewardedAdsEventsLogRaiseAndActAsTabled) {
  prefs().SetInt("FirstStart", 1);
  InterstitialLoad& ads = Wake();
  Step();
  std::vector<std::string> raised;
  ads.OnAdLoadedEvent.AddListener([&] { raised.push_back("loaded"); });
  ads.OnAdOpeningEvent.AddListener([&] { raised.push_back("opening"); });
  ads.OnUserEarnedRewardEvent.AddListener([&] { raised.push_back("reward"); });
  ads.OnAdClosedEvent.AddListener([&] { raised.push_back("closed"); });
  ads.OnAdFailedToShowEvent.AddListener([&] { raised.push_back("failed to show"); });
  EXPECT_TRUE(Logged("Requesting Rewarded ad."));
  EXPECT_TRUE(Logged("Reward ad loaded."));
  ASSERT_TRUE(ads.IsRewardedLoaded());

  // The first argument asks for the coins reward and the second for the repair, as the flags
  // checked after each show confirm.
  ads.ShowRewardedAd(true, false);
  ads.ShowRewardedAd(true, false);  // a second press in the same frame
  Step();
  EXPECT_EQ(fake->shows, 1) << "one ad, one show";
  EXPECT_TRUE(Logged("Reward ad opening."));
  EXPECT_TRUE(Logged("Reward ad recorded an impression."));
  EXPECT_FALSE(InterstitialLoad::RewardedIsLoaded) << "an opened ad is no longer loaded";
  // Ends the show as a fully watched video; the reward and the closing are checked after the next
  // frame.
  fake->FinishShow();
  Step();
  EXPECT_TRUE(Logged("User earned Reward ad reward"));
  EXPECT_TRUE(RewardedAvailable::addRewardedPoints);
  EXPECT_FALSE(PlayerCrash::repairCar) << "a coins video repairs nothing";
  EXPECT_TRUE(Logged("Reward ad closed."));
  Step();
  // One request came from set-up and the second from closing the first ad.
  EXPECT_EQ(fake->requests.size(), 2u) << "closing loads the next ad";
  EXPECT_TRUE(ads.IsRewardedLoaded());
  // The listeners were added after the first load had finished, so the only "loaded" is that of
  // the ad fetched on closing. The reward must come before the closing.
  EXPECT_EQ(raised, (std::vector<std::string>{"opening", "reward", "closed", "loaded"}));

  // Nothing in this test consumes the coins flag left by the first video, so it is cleared by
  // hand. Otherwise the check that a repair video gives no coins could not pass.
  RewardedAvailable::addRewardedPoints = false;
  ads.ShowRewardedAd(false, true);
  Step();
  fake->FinishShow();
  Step();
  EXPECT_TRUE(PlayerCrash::repairCar);
  EXPECT_FALSE(RewardedAvailable::addRewardedPoints);

  Step();
  // Set only after a further frame, with the next ad due to be loaded, so that it is the show that
  // fails and not the load.
  fake->failShow = true;
  ads.ShowRewardedAd(true, true);
  Step();
  EXPECT_TRUE(Logged("Reward ad failed to show with error: the ad could not be shown"));
  // Only the last entry is compared, since the repair video has added its own events to the list.
  EXPECT_EQ(raised.back(), "failed to show");
}

TEST_F(AdsTest, AFailedLoadLeavesTheButtonsHiddenAndShowingNothingChangesNothing) {
  prefs().SetInt("FirstStart", 1);
  // Must be set before the controller wakes, because set-up starts the first load.
  fake->failLoad = true;
  InterstitialLoad& ads = Wake();
  Step();
  EXPECT_TRUE(Logged("Reward ad failed to load."));
  EXPECT_EQ(fake->requests.size(), 1u);
  Step(30);
  EXPECT_EQ(fake->requests.size(), 1u) << "no new load is started";
  EXPECT_FALSE(ads.IsRewardedLoaded());

  SceneObject& offer = scene().CreateObject("Offer", nullptr, false);
  SceneObject& button = scene().CreateObject("Button", &offer.transform(), false);
  SceneObject& wait = scene().CreateObject("Time", &offer.transform(), false);
  auto& available = offer.AddComponent<RewardedAvailable>();
  available.button = button;
  available.time = wait;
  // With the wait ruled out, the missing ad is the one reason left for the button to stay hidden.
  CountdownStatic::countdown = -100001;  // no wait left
  offer.SetActive(true);
  RunFor(1.5f);
  EXPECT_FALSE(button.activeSelf()) << "without a loaded ad the coins button stays hidden";

  SceneObject& crash = scene().CreateObject("Crash", nullptr, false);
  // Starts visible, so the component has to hide it actively. The repair button test below starts
  // it hidden to prove the opposite switch.
  SceneObject& watch = scene().CreateObject("Watch", &crash.transform());
  crash.AddComponent<RewardedIsLoadedForRepairCar>().watchAdButton = watch;
  crash.SetActive(true);
  EXPECT_FALSE(watch.activeSelf());

  // Both flags are set to the reverse of what the call asks for, so a show that wrote them without
  // a loaded ad would be noticed.
  ads.needReward = false;
  ads.needRepair = true;
  ads.ShowRewardedAd(true, false);
  Step();
  EXPECT_EQ(fake->shows, 0);
  EXPECT_FALSE(ads.needReward) << "the flags of the previous show stay";
  EXPECT_TRUE(ads.needRepair);
}

TEST_F(AdsTest, RepairButtonShowsOnlyWithALoadedAdAndNoFreeRide) {
  prefs().SetInt("FirstStart", 1);
  // Loads an ad through the scripted adapter, which leaves the free ride setting as the only
  // difference between the two rounds.
  Wake();
  Step();
  for (const int freeride : {1, 0}) {
    SCOPED_TRACE(freeride);
    prefs().SetInt("freeride", freeride);
    SceneObject& crash = scene().CreateObject("Crash", nullptr, false);
    SceneObject& watch = scene().CreateObject("Watch", &crash.transform(), false);
    crash.AddComponent<RewardedIsLoadedForRepairCar>().watchAdButton = watch;
    crash.SetActive(true);
    EXPECT_EQ(watch.activeSelf(), freeride == 0);
  }
}

TEST_F(AdsTest, CountdownReadsAsMinutesAndSeconds) {
  // countdown s, text
  const std::pair<float, const char*> cases[] = {
      {545, "09:05"}, {75, "01:15"}, {5, "00:05"}, {600, "10:00"}, {0.5f, "00:00"}, {659.9f, "10:59"}, {3600, "60:00"}};
  // Fractions of a second are dropped, not rounded: 659.9 reads as 10:59, not 11:00. Minutes do
  // not roll over into hours, so 3600 reads as 60:00.
  for (const auto& [countdown, text] : cases) EXPECT_EQ(RewardedCountdownText(countdown, 600), text) << countdown;
}

TEST_F(AdsTest, ACoinsRewardAddsTwoThousandOnceAndWaitsTenSeconds) {
  prefs().SetInt("lanefarer_record", 500);
  SceneObject& counter = scene().CreateObject("Countdown");
  counter.AddComponent<CountdownStatic>();
  SceneObject& offer = scene().CreateObject("Offer", nullptr, false);
  SceneObject& button = scene().CreateObject("Button", &offer.transform());
  SceneObject& wait = scene().CreateObject("Time", &offer.transform(), false);
  SceneObject& label = scene().CreateObject("Label", &wait.transform());
  Text& text = label.AddComponent<Text>();
  auto& available = offer.AddComponent<RewardedAvailable>();
  available.button = button;
  available.time = wait;
  available.timeLable = label;
  // No ads controller exists in this test, so the static flag is set by hand; without a loaded ad
  // the button would stay hidden even after the wait.
  InterstitialLoad::RewardedIsLoaded = true;  // the next video is ready
  offer.SetActive(true);
  Step();
  RewardedAvailable::addRewardedPoints = true;
  // Cleared first, so that finding it true afterwards proves this reward asked for the points
  // display to refresh.
  FlatOdometer::needUpdatePoints = false;
  Step();
  // 500 stored plus 2000 for the video gives 2500.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 2500);
  EXPECT_EQ(available.points, 2500);
  EXPECT_TRUE(FlatOdometer::needUpdatePoints);
  EXPECT_FLOAT_EQ(prefs().GetFloat("countdown"), 10);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_TRUE(wait.activeSelf());
  Step();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 2500) << "one reward, once";
  // One frame after the wait began at 10 s slightly less than 10 is left, and dropping the
  // fraction gives 9.
  EXPECT_EQ(text.text, "00:09");
  RunFor(10.2f);
  EXPECT_TRUE(button.activeSelf()) << "the wait is over";
  EXPECT_FALSE(wait.activeSelf());
}

TEST_F(AdsTest, ACoinsRewardNearTheTopOfTheBalanceStopsThereInsteadOfWrappingNegative) {
  // Adding 2000 to a balance 500 below the limit would pass it by 1500, so the sum has to be held
  // at the maximum. This offer also has no button, wait panel or label assigned, and the reward
  // must still be stored.
  prefs().SetInt("lanefarer_record", INT32_MAX - 500);
  SceneObject& offer = scene().CreateObject("Offer", nullptr, false);
  auto& available = offer.AddComponent<RewardedAvailable>();
  offer.SetActive(true);
  RewardedAvailable::addRewardedPoints = true;
  Step();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), INT32_MAX);
  EXPECT_EQ(available.points, INT32_MAX);
}

TEST_F(AdsTest, ASecondControllerHandsOverItsMenuAndRemovesItself) {
  prefs().SetInt("FirstStart", 1);
  InterstitialLoad& first = Wake();
  // Counted before the second controller wakes, so the check holds however many requests the first
  // has made by then.
  const size_t loads = fake->requests.size();
  Ref<SceneObject> otherMenu = scene().CreateObject("NextSceneMenu");
  SceneObject& o = scene().CreateObject("Ads2", nullptr, false);
  // Held as a Ref, since the object is expected to destroy itself and the Ref then tests false,
  // where a plain reference would dangle.
  Ref<InterstitialLoad> second = o.AddComponent<InterstitialLoad>();
  second->menuToHideAtConsentWindow = otherMenu;
  o.SetActive(true);
  Step();
  EXPECT_FALSE(second) << "the later copy is gone";
  EXPECT_EQ(InterstitialLoad::obj.get(), &first);
  EXPECT_EQ(first.menuToHideAtConsentWindow.get(), otherMenu.get());
  EXPECT_FALSE(dialogs().IsDialogVisible());
  EXPECT_EQ(fake->requests.size(), loads) << "no second set-up";
}

TEST_F(AdsTest, LinksOpenOnlyWebAddresses) {
  std::vector<std::string> opened;
  // Replaces the real opener, so addresses are only recorded and no browser starts.
  UrlOpener::Of(engine()).backend = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  // address, opened
  const std::pair<const char*, bool> cases[] = {
      {"https://trevolant.example/store", true}, {"HTTP://Trevolant.example", true},
      {"javascript:alert(1)", false},            {"file:///etc/passwd", false},
      {"market://details?id=x", false},          {"ftp://trevolant.example", false},
      {"https://", false},                       {"https://user:pw@trevolant.example", false},
      {"https://a.example/x y", false},          {"https://a.example/\n", false},
      {"", false}};
  SceneObject& o = scene().CreateObject("Links");
  auto& link = o.AddComponent<OpenURL>();
  auto& rate = o.AddComponent<RateUs>();
  // Each address goes through both components, so an accepted one is recorded twice and a refused
  // one not at all. The scheme is matched without regard to case, while a missing host, embedded
  // credentials, a space or a line break is refused even under https.
  for (const auto& [url, ok] : cases) {
    opened.clear();
    link.androidUrl = url;
    link.Open();
    rate.applicationLinkGooglePlay = url;
    rate.Rate();
    EXPECT_EQ(opened.size(), ok ? 2u : 0u) << url;
  }
  EXPECT_TRUE(Logged("only http and https addresses are opened"));

  // One bad entry must not cost the good one: the terms link is kept while the store link is
  // emptied and named in the log.
  const AdLinks links = ParseAdLinks("terms = \"https://t.example\"\nstore_page = \"javascript:x()\"\n", "links.toml");
  EXPECT_EQ(links.termsUrl, "https://t.example");
  EXPECT_EQ(links.storePageUrl, "") << "a link of another scheme is dropped when read";
  EXPECT_TRUE(Logged("'store_page' is not an http or https address"));
}

TEST_F(AdsTest, AnalyticsWritesOnlyWithCollectionAndConsent) {
  // The process id keeps test processes running side by side out of each other's folder, and
  // anything left under the same name is removed first.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tv_analytics_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Analytics& a = Analytics::Of(engine());
  a.folder = (dir / "log").string();
  DependencyStatus status = DependencyStatus::UnavailableOther;
  bool reported = false;
  a.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    status = s;
    reported = true;
  });
  // Stepping lets the result be delivered on the main thread, and the short sleep gives the check
  // time to finish. The loop is bounded at 200 rounds, so a check that never reports fails the
  // test instead of hanging it.
  for (int i = 0; i < 200 && !reported; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(reported) << "the check reports on the main thread";
  EXPECT_EQ(status, DependencyStatus::Available);
  // The two conditions are met one at a time: neither here, then collection alone, then both. Only
  // the last event may be written.
  EXPECT_FALSE(a.LogEvent("run_started")) << "collection not enabled";
  a.SetAnalyticsCollectionEnabled(true);
  EXPECT_FALSE(a.LogEvent("run_started")) << "no consent";
  a.consentGranted = true;
  EXPECT_TRUE(a.LogEvent("run_ended", {{"points", 1520.5}, {"coins", 1520}, {"car", "Quote\"d\n"}}));
  std::ifstream in(a.logPath());
  std::string line, extra;
  ASSERT_TRUE(std::getline(in, line));
  // A second line would also show that one of the two refused events had reached the file.
  EXPECT_FALSE(std::getline(in, extra)) << "one event, one line";
  // The search starts at the event name, so whatever precedes it on the line is left unchecked.
  // The decimal is written with three places and the integer with none. The quote and the line
  // break in the car name are escaped, which keeps the event on one line.
  EXPECT_NE(line.find("\"event\":\"run_ended\",\"points\":1520.500,\"coins\":1520,\"car\":\"Quote\\\"d\\n\"}"),
            std::string::npos)
      << line;

  // A folder that cannot be made: a file stands in its way.
  std::ofstream(dir / "file") << "x";
  EXPECT_NE(Analytics::CheckFolder((dir / "file" / "log").string()), DependencyStatus::Available);
  EXPECT_EQ(Analytics::CheckFolder(""), DependencyStatus::UnavailableMissing);
  std::filesystem::remove_all(dir);
}

TEST_F(AdsTest, ClosersHideTheirPanelsAndAPopUpsOwnCloseButtonSurvivesForTheNextOpening) {
  // Hides the fixture's menu of the same name; the checks below concern this local one.
  SceneObject& menu = scene().CreateObject("Menu");
  SceneObject& blocker = scene().CreateObject("Blocker");
  SceneObject& privacy = scene().CreateObject("Privacy", nullptr, false);
  auto& consent = scene().CreateObject("Close").AddComponent<CloseGDPR>();
  consent.currentMenu = menu;
  consent.blocker = blocker;
  consent.privacy = privacy;
  consent.CloseConsent();
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_FALSE(blocker.activeSelf());
  EXPECT_TRUE(privacy.activeSelf());

  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "close button inside the pop-up" : "close button beside it");
    SceneObject& popUp = scene().CreateObject("PopUp");
    SceneObject& shade = scene().CreateObject("Shade");
    // Built either as a child of the pop-up or as a top-level object, because closing has to treat
    // the two layouts differently.
    SceneObject& button = scene().CreateObject("CloseButton", inside ? &popUp.transform() : nullptr);
    auto& close = button.AddComponent<ClosePopUp>();
    close.popUp = popUp;
    close.blockingButton = shade;
    close.OnClick();
    EXPECT_FALSE(popUp.activeSelf());
    EXPECT_FALSE(shade.activeSelf());
    EXPECT_EQ(button.activeSelf(), inside) << "beside the pop-up it hides itself, inside it goes with the pop-up";
    popUp.SetActive(true);
    // Reopening the pop-up brings back a button inside it, because its own active flag was never
    // cleared. A button beside it switched itself off and stays hidden.
    EXPECT_EQ(button.activeInHierarchy(), inside);
  }
}

}  // namespace
}  // namespace tv
