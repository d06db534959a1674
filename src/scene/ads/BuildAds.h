// Consent and rewarded videos in the game's scene: the consent panel of the first
// screen, the ads controller it wakes, the house-ad adapter showing the garage's
// cars, the coins video on the main menu, the repair video on the crash screen, the
// links row of the settings screen and the run's analytics events.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "scene/menus/MenuScreens.h"
#include "scene/menus/SettingsScreen.h"

namespace tv {
class PlayerCrash;
class InterstitialLoad;
class Button;
}  // namespace tv

namespace tv::scene {

struct AdsScene {
  Ref<SceneObject> consentPanel;  // the game's own panel, built off: switch it on last
  Ref<Button> agree, refuse;
  Ref<Button> closeConsent, askConsent;  // the panel's close, and the menu's way back to it
  Ref<SceneObject> adsObject;     // carries the ads controller; woken by the panel
  Ref<SceneObject> coinsButton, coinsTime;
  Ref<SceneObject> repairButton;
  Ref<Button> privacy, partnerPrivacy, link, rate;
};

AdsScene BuildAds(Scene& scene, const Menus& menus, const SettingsScreen& settings, PlayerCrash& lives,
                  const std::string& dataDir);

}  // namespace tv::scene
