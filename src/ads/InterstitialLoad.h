// The one ads controller. On the first start it shows the terms dialog and then the
// consent dialog; afterwards (and on every later launch at once) it sets up the
// advertising and analytics services with the stored answer and keeps one rewarded
// ad loaded, whose reward grants coins or repairs the crashed car. It survives
// scene loads; a later scene's copy hands over its menu and removes itself.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Advertising.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class SceneObject;

class InterstitialLoad : public Component {
 public:
  static inline Ref<InterstitialLoad> obj;
  std::unique_ptr<RewardedAd> rewardedAd;
  // Raised at the matching rewarded-ad events; the scene adds listeners.
  UiEvent<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent, OnUserEarnedRewardEvent,
      OnAdClosedEvent;
  static inline bool RewardedIsLoaded = false;  // a rewarded ad is loaded and not yet opened
  bool needReward = true;                       // the video now showing grants coins
  bool needRepair = true;                       // the video now showing repairs the car
  Ref<SceneObject> menuToHideAtConsentWindow;   // scene: hidden while the consent dialogs are up
  std::string ADS_PERSONALIZATION_CONSENT = "Ads";

  // Configuration (scene): the rewarded unit and the maker's two addresses.
  std::string rewardedUnitId = "house-rewarded";
  std::string termsUrl, privacyUrl;

  void Awake() override;
  void OnDestroy() override;

  void ShowTermsOfServiceDialog();
  // A run is starting under the dialogs: they go unanswered, as if the launch had been
  // interrupted, and the services are set up with the stored state (not answered:
  // non-personalised). The settings' privacy link asks again.
  void PutOffDialogs();
  void CreateAndLoadRewardedAd();
  AdRequest CreateAdRequest();
  bool IsRewardedLoaded();
  void ShowRewardedAd(bool withReward, bool withRepair);
  void PrintStatus(const std::string& message);

 private:
  void SetUp();
  Coroutine ConsentSequence();
  void Initialized(const AdapterStatusMap& states);
  bool answeredNow_ = false;  // the consent dialog closed in this launch: its answer is logged
  bool menuWasShown_ = true;  // the menu was up when the dialogs hid it
  bool consentUp_ = false;    // the consent sequence waits for its dialog
  bool putOff_ = false;       // ... which was taken away unanswered
};

}  // namespace tv
