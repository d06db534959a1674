/*
 * Takes a launch from the consent questions to a loaded rewarded ad. Awake either opens the terms
 * dialog, whose closing starts ConsentSequence, or goes straight to SetUp; both ways lead to
 * SetUp, which starts the services with the stored consent and goes on in Initialized once the ads
 * service reports its adapters. Closing a shown ad requests the next one. Callbacks hold a Ref to
 * the controller and test it before use, so a late one does nothing to a destroyed controller. The
 * static RewardedIsLoaded carries the ad's state to the coins button.
 */
#include "ads/InterstitialLoad.h"

#include "ads/RewardedAvailable.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentDialogs.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"
#include "scoring/PlayerCrash.h"

namespace tv {

namespace {
// Terms of the localisation.
const char* kAdsTitle = "ads_personalisation";
const char* kAdsDescription = "ads_personalisation_text";
}  // namespace

void InterstitialLoad::Awake() {
  // A later scene's copy returns before it touches a dialog or service, so only the surviving
  // controller runs them. The survivor needs the new menu because its own reference belongs to the
  // scene that was left.
  if (obj && obj.get() != this) {
    obj->menuToHideAtConsentWindow = menuToHideAtConsentWindow;
    scene().Destroy(gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  obj = this;
  if (Read(prefs(), setting::FirstStart) == 0) {
    ShowTermsOfServiceDialog();
    // Stored as soon as the dialog is requested, not when it is answered: a launch broken off at
    // the dialogs goes straight to SetUp next time, with whatever consent state is stored.
    prefs().SetInt(setting::FirstStart.name, 1);
    return;
  }
  SetUp();
}

void InterstitialLoad::OnDestroy() {
  // The copy that Awake destroys comes through here too; without this test it would clear the
  // survivor's registration and its loaded mark.
  if (obj.get() == this) {
    obj = {};
    RewardedIsLoaded = false;
  }
}

void InterstitialLoad::SetUp() {
  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  // Any state but Yes counts as no, so a question never answered gives the same set-up as a
  // refusal.
  const bool personal = dialogs.GetConsentState(ADS_PERSONALIZATION_CONSENT) == ConsentState::Yes;
  AdvertisingService& ads = AdvertisingService::Of(engine());
  ads.SetMetaData("privacy.consent", personal);
  ads.SetMetaData("gdpr.consent", personal);
  ads.Initialize([self = Ref<InterstitialLoad>(this)](const AdapterStatusMap& states) {
    if (self) self->Initialized(states);
  });
  ads.SetAppVolume(Read(prefs(), setting::MasterVolume));

  // The event log is written only with the player's yes.
  Analytics& analytics = Analytics::Of(engine());
  // Set before the dependency check starts, so the answer is in place by the time the callback
  // logs its first event.
  analytics.consentGranted = personal;
  analytics.CheckAndFixDependenciesAsync([self = Ref<InterstitialLoad>(this), &analytics, personal](DependencyStatus s) {
    if (s != DependencyStatus::Available) {
      Log::Error(std::string("analytics: could not resolve all dependencies: ") + DependencyStatusName(s), "ads");
      return;
    }
    analytics.SetAnalyticsCollectionEnabled(true);
    Log::Info("analytics: collection enabled", "ads");
    // Only a set-up that follows an answer logs it. Clearing the mark first keeps a later set-up,
    // such as one after a put-off dialog, from logging the same answer again.
    if (self && self->answeredNow_) {
      self->answeredNow_ = false;
      analytics.LogEvent("consent_answer", {{"ads", personal ? "yes" : "no"}});
    }
  });
}

void InterstitialLoad::ShowTermsOfServiceDialog() {
  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  // With a dialog already up, a second call must not read the menu's state again: the first call
  // has hidden the menu, so menuWasShown_ would turn false and the menu would stay hidden after
  // the dialogs close.
  if (!dialogs.IsDialogVisible()) {
    // Asked again from the pause menu's settings the menu is already hidden under the
    // run, and must not come back over it when the dialogs close.
    menuWasShown_ = menuToHideAtConsentWindow && menuToHideAtConsentWindow->activeSelf();
    dialogs.ShowTermsOfService(termsUrl, privacyUrl, [self = Ref<InterstitialLoad>(this)] {
      if (self) self->StartCoroutine(self->ConsentSequence());
    });
  }
  SetActiveIfAlive(menuToHideAtConsentWindow, false);
}

Coroutine InterstitialLoad::ConsentSequence() {
  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  // Personalisation is offered switched on only to a player who agreed on the game's
  // own panel: a "No, thanks" or a question put off never becomes a yes by a default.
  const bool agreed = Read(prefs(), setting::Gdpr) == 1;
  dialogs.ShowConsent({{ADS_PERSONALIZATION_CONSENT, kAdsTitle, kAdsDescription, agreed}});
  consentUp_ = true;
  // The consent dialog has to be opened before this wait: the terms are closed by now, so
  // otherwise the wait would end at once and SetUp would run without an answer.
  co_await WaitUntil{[&dialogs] { return !dialogs.IsDialogVisible(); }};
  consentUp_ = false;
  if (menuWasShown_) SetActiveIfAlive(menuToHideAtConsentWindow, true);
  // A dialog that PutOffDialogs took away also ends the wait, but is not an answer. The mark is
  // then cleared, so the next round of questions is judged afresh.
  answeredNow_ = !putOff_;
  putOff_ = false;
  SetUp();
}

void InterstitialLoad::PutOffDialogs() {
  ConsentDialogs& dialogs = ConsentDialogs::Of(engine());
  if (!dialogs.IsDialogVisible()) return;
  menuWasShown_ = false;  // the run has the screen now
  dialogs.Dismiss();
  if (consentUp_) {
    putOff_ = true;  // the waiting sequence sets the services up
    return;
  }
  SetUp();  // the terms were up: nothing else would
}

void InterstitialLoad::Initialized(const AdapterStatusMap& states) {
  PrintStatus("Initialization complete.");
  for (const auto& [name, state] : states)
    PrintStatus("Adapter: " + name + (state == AdapterState::Initialized ? " is initialized." : " not ready."));
  CreateAndLoadRewardedAd();
}

AdRequest InterstitialLoad::CreateAdRequest() {
  // Read again for each request, so the first ad requested after a changed answer already follows
  // it.
  if (ConsentDialogs::Of(engine()).GetConsentState(ADS_PERSONALIZATION_CONSENT) == ConsentState::Yes) {
    PrintStatus("RequestPersonalAD");
    return {};
  }
  PrintStatus("RequestNonPersonalAD");
  return AdRequest{{{"npa", "1"}}};
}

void InterstitialLoad::CreateAndLoadRewardedAd() {
  PrintStatus("Requesting Rewarded ad.");
  // Cleared before the request, so the coins button is not offered for the ad being replaced; the
  // flag stays false if loading fails.
  RewardedIsLoaded = false;
  rewardedAd = AdvertisingService::Of(engine()).CreateRewardedAd(rewardedUnitId);
  const Ref<InterstitialLoad> self(this);
  rewardedAd->onLoaded.AddListener([self] {
    if (!self) return;
    self->PrintStatus("Reward ad loaded.");
    self->IsRewardedLoaded();
    self->OnAdLoadedEvent.Invoke();
  });
  rewardedAd->onFailedToLoad.AddListener([self](const std::string&) {
    if (!self) return;
    self->PrintStatus("Reward ad failed to load.");
    self->OnAdFailedToLoadEvent.Invoke();
  });
  rewardedAd->onOpening.AddListener([self] {
    if (!self) return;
    self->PrintStatus("Reward ad opening.");
    RewardedIsLoaded = false;
    self->OnAdOpeningEvent.Invoke();
  });
  rewardedAd->onFailedToShow.AddListener([self](const std::string& message) {
    if (!self) return;
    self->PrintStatus("Reward ad failed to show with error: " + message);
    self->OnAdFailedToShowEvent.Invoke();
  });
  rewardedAd->onClosed.AddListener([self] {
    if (!self) return;
    self->PrintStatus("Reward ad closed.");
    self->CreateAndLoadRewardedAd();
    self->OnAdClosedEvent.Invoke();
  });
  rewardedAd->onEarnedReward.AddListener([self] {
    if (!self) return;
    self->PrintStatus("User earned Reward ad reward");
    // The reward is only marked here: RewardedAvailable::Update adds the coins when it next runs.
    if (self->needReward) RewardedAvailable::addRewardedPoints = true;
    if (self->needRepair) PlayerCrash::repairCar = true;
    self->OnUserEarnedRewardEvent.Invoke();
  });
  rewardedAd->onImpression.AddListener([self] {
    if (self) self->PrintStatus("Reward ad recorded an impression.");
  });
  // Comes after every listener is added, so that even a result arriving during the call would be
  // heard.
  rewardedAd->Load(CreateAdRequest());
}

// Asks the ad itself and refreshes the shared flag with the answer; with no ad created yet both
// are false.
bool InterstitialLoad::IsRewardedLoaded() {
  RewardedIsLoaded = rewardedAd && rewardedAd->IsLoaded();
  return RewardedIsLoaded;
}

void InterstitialLoad::ShowRewardedAd(bool withReward, bool withRepair) {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;
  rewardedAd->Show();
  needReward = withReward;
  needRepair = withRepair;
}

void InterstitialLoad::PrintStatus(const std::string& message) { Log::Info(message, "ads"); }

TV_REGISTER_STATICS(InterstitialLoad, [] {
  InterstitialLoad::obj = {};
  InterstitialLoad::RewardedIsLoaded = false;
});

}  // namespace tv
