#include "scene/ads/BuildAds.h"

#include "ads/AdLinks.h"
#include "ads/ConsentPanel.h"
#include "ads/InterstitialLoad.h"
#include "ads/Links.h"
#include "ads/RewardedAvailable.h"
#include "ads/RunAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Advertising.h"
#include "platform/services/ConsentDialogs.h"
#include "platform/services/HouseAdAdapter.h"
#include "flow/MenuFlow.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/ads/ShowcaseCar.h"
#include "scene/menus/MenuWidgets.h"
#include "scoring/PlayerCrash.h"
#include "scoring/selectedgamecar.h"

namespace tv::scene {

using namespace menu_colors;

namespace {

// The house ads show the garage's cars; the adapter is the service's, so it is
// added once per process, not once per scene load.
void InstallHouseAds(Engine& engine, const std::string& dataDir) {
  AdvertisingService& ads = AdvertisingService::Of(engine);
  if (ads.FindAdapter("house")) return;
  HouseAdSettings s;
  const std::vector<PlayerCarSpec> cars = LoadGarageData(dataDir + "/cars").cars;
  s.showcases = static_cast<int>(cars.size());
  s.buildShowcase = [cars](Scene& scene, Transform& parent, int i) -> SceneObject& {
    return BuildShowcaseCar(scene, parent, cars[static_cast<size_t>(i)]);
  };
  s.caption = [cars](int i) { return cars[static_cast<size_t>(i)].name; };
  ads.AddAdapter(std::make_unique<HouseAdAdapter>(std::move(s)));
}

template <class T, class F>
void OnClick(Button& b, T& target, F f) {
  b.onClick.AddListener([t = Ref<T>(target), f] {
    if (t) f(*t);
  });
}

}  // namespace

AdsScene BuildAds(Scene& s, const Menus& menus, const SettingsScreen& settings, PlayerCrash& lives,
                  const std::string& dataDir) {
  AdsScene out;
  InstallHouseAds(s.engine(), dataDir);
  ConsentDialogs::Of(s.engine()).style = MenuDialogStyle();  // the terms and privacy dialogs in the game's look
  const AdLinks links = LoadAdLinks(dataDir);

  // The ads controller, woken by the consent panel.
  SceneObject& adsObject = s.CreateObject("AppodealInitialization", nullptr, false);
  auto& controller = adsObject.AddComponent<InterstitialLoad>();
  controller.menuToHideAtConsentWindow = menus.main.root;
  controller.rewardedUnitId = links.rewardedUnitId;
  controller.termsUrl = links.termsUrl;
  controller.privacyUrl = links.privacyUrl;
  out.adsObject = adsObject;

  // The game's own consent panel, over the menus until it is answered.
  SceneObject& canvas = s.CreateObject("ConsentCanvas");
  canvas.AddComponent<RectTransform>();
  Canvas& c = canvas.AddComponent<Canvas>();
  c.sortingOrder = 5;  // above the settings screen and its panels
  c.referenceResolution = {1280, 720};
  SceneObject& panel = MenuElement(s, canvas, "GDPR", {}, false);
  out.consentPanel = panel;
  // The shade keeps presses off the menu underneath while the question is up.
  SceneObject& blocker = MenuPanel(s, panel, "Blocker", {}, {0.02f, 0.03f, 0.05f, 0.96f});
  SceneObject& card = MenuPanel(s, panel, "Card", {0.18f, 0.18f, 0.82f, 0.82f}, kPanel);
  MenuLabel(s, card, "Title", {0.06f, 0.76f, 0.94f, 0.94f}, "consent_title", 40);
  Text& body = MenuLabel(s, card, "Text", {0.08f, 0.34f, 0.92f, 0.74f}, "consent_text", 26);
  body.wrap = true;
  Button& agree = MenuButton(s, card, "Agree", {0.52f, 0.08f, 0.92f, 0.28f}, "consent_agree", kPrimary, 32);
  Button& refuse = MenuButton(s, card, "Refuse", {0.08f, 0.08f, 0.48f, 0.28f}, "consent_refuse", kSecondary, 32);
  ShareCaptionSize({&agree, &refuse});
  auto& yes = agree.gameObject().AddComponent<GDPRAgree>();
  auto& no = refuse.gameObject().AddComponent<GDPRRefuse>();
  yes.ThisMenu = no.ThisMenu = panel;
  yes.NextMenu = no.NextMenu = menus.main.root;
  yes.AppodealInitialization = no.AppodealInitialization = adsObject;
  OnClick(agree, yes, [](GDPRAgree& a) { a.Agree(); });
  OnClick(refuse, no, [](GDPRRefuse& r) { r.Refuse(); });
  out.agree = agree;
  out.refuse = refuse;
  panel.AddComponent<CheckGDPR>().appodealInitialization = adsObject;
  // Closing puts the question off: the menu gets a button that asks it again, and
  // until it is answered there are no ads and no event log.
  if (menus.main.root) {
    Button& later = MenuButton(s, card, "CloseConsent", {0.78f, 0.82f, 0.97f, 0.96f}, "close", kSecondary, 22);
    Button& ask = MenuButton(s, *menus.main.root, "PrivacyChoices", {0.5f, 0.81f, 0.7f, 0.89f}, "consent_ask", kSecondary, 22);
    ask.gameObject().SetActive(false);
    auto& closer = later.gameObject().AddComponent<CloseGDPR>();
    closer.currentMenu = card;
    closer.blocker = blocker;
    closer.privacy = ask.gameObject();
    OnClick(later, closer, [](CloseGDPR& c) { c.CloseConsent(); });
    auto& again = ask.gameObject().AddComponent<NGUI_OnClick_Activate>();
    again.activate = {card, blocker};
    again.activateOn = true;
    again.deactivate = {ask.gameObject()};
    again.deactivateOn = true;
    OnClick(ask, again, [](NGUI_OnClick_Activate& a) { a.OnClick(); });
    out.closeConsent = later;
    out.askConsent = ask;
    // Keys and a gamepad answer it too; the close button, not an answer, is selected first.
    auto& keys = card.AddComponent<SettingsNavigator>();
    keys.order = {Ref<Selectable>(later), Ref<Selectable>(refuse), Ref<Selectable>(agree)};
    keys.back = later;
  }

  // The coins video, under the balance on the main menu.
  if (menus.main.root) {
    SceneObject& offer = MenuElement(s, *menus.main.root, "CoinsVideoOffer", {0.74f, 0.8f, 0.99f, 0.89f});
    Button& watch = MenuButton(s, offer, "CoinsVideo", {}, "coins_video", kPrimary, 24);
    OnClick(watch, watch.gameObject().AddComponent<ShowRewardedVideo>(), [](ShowRewardedVideo& v) { v.OnClick(); });
    watch.gameObject().SetActive(false);
    SceneObject& wait = MenuPanel(s, offer, "CoinsVideoTime", {}, kPanel, false);
    Text& waitText = MenuTextLabel(s, wait, "Time", {0.5f, 0, 0.98f, 1}, "", 24);
    MenuLabel(s, wait, "Caption", {0.02f, 0, 0.5f, 1}, "coins_video_wait", 20);
    auto& available = offer.AddComponent<RewardedAvailable>();
    available.button = watch.gameObject();
    available.time = wait;
    available.timeLable = waitText.gameObject();
    out.coinsButton = watch.gameObject();
    out.coinsTime = wait;
  }

  // The repair video on the crash screen, unless free ride makes crashes free.
  if (SceneObject* over = lives.gameOverPanel.get()) {
    Button& repair = MenuButton(s, *over, "RepairVideo", {0.3f, 0.23f, 0.7f, 0.38f}, "repair_video", kPrimary, 28);
    repair.gameObject().SetActive(false);
    auto& offer = over->AddComponent<RewardedIsLoadedForRepairCar>();
    offer.watchAdButton = repair.gameObject();
    OnClick(repair, offer, [](RewardedIsLoadedForRepairCar& r) { r.WatchAd(); });
    out.repairButton = repair.gameObject();
  }

  // The links, on the settings screen's title row.
  if (settings.root) {
    SceneObject& row = MenuElement(s, *settings.root, "Links", {0.3f, 0.9f, 0.76f, 0.98f});
    Button& privacy = MenuButton(s, row, "Privacy", {0, 0, 0.24f, 1}, "link_privacy", kSecondary, 18);
    auto& privacyLink = privacy.gameObject().AddComponent<PrivacyPolicyOpen>();
    privacyLink.askAgain = out.askConsent;  // shown on the main menu only, so never over a run
    OnClick(privacy, privacyLink, [](PrivacyPolicyOpen& p) { p.OpenPrivacyPolicy(); });
    Button& partner = MenuButton(s, row, "PartnerPrivacy", {0.255f, 0, 0.495f, 1}, "link_partner_privacy", kSecondary, 18);
    auto& partnerLink = partner.gameObject().AddComponent<OpenAppodealPrivacyPolicy>();
    partnerLink.url = links.mediationPrivacyUrl;
    OnClick(partner, partnerLink, [](OpenAppodealPrivacyPolicy& p) { p.OpenPrivacyPolicy(); });
    Button& news = MenuButton(s, row, "News", {0.51f, 0, 0.75f, 1}, "link_news", kSecondary, 18);
    auto& newsLink = news.gameObject().AddComponent<OpenURL>();
    newsLink.androidUrl = links.androidUrl;
    newsLink.iosUrl = links.iosUrl;
    OnClick(news, newsLink, [](OpenURL& o) { o.Open(); });
    Button& rate = MenuButton(s, row, "RateUs", {0.765f, 0, 1, 1}, "link_rate", kSecondary, 18);
    auto& rateLink = rate.gameObject().AddComponent<RateUs>();
    rateLink.applicationLinkGooglePlay = links.storePageUrl;
    OnClick(rate, rateLink, [](RateUs& r) { r.Rate(); });
    ShareCaptionSize({&privacy, &partner, &news, &rate});
    // Keys and the gamepad reach the links and the cloud row's button too.
    if (settings.navigator) {
      for (Button* b : {&privacy, &partner, &news, &rate}) settings.navigator->order.emplace_back(*b);
      if (settings.cloudSlot)
        for (Button* b : settings.cloudSlot->GetComponentsInChildren<Button>(true)) settings.navigator->order.emplace_back(*b);
    }
    out.privacy = privacy;
    out.partnerPrivacy = partner;
    out.link = news;
    out.rate = rate;
  }

  // The run's analytics events.
  if (lives.selectedGameCar) lives.selectedGameCar->gameObject().AddComponent<RunAnalytics>();

  // The caller switches the panel on once the scene is built: one answered before
  // goes at once and wakes the ads controller, whose dialogs may hide the menu.
  return out;
}

}  // namespace tv::scene
