/*
 * Stores the player's consent answer and switches the menus that depend on it. Agreeing and
 * refusing share Answer, which also records that the window was shown; CheckGDPR reads that record
 * when enabled and, if it is set, hides its own object and activates the ads object.
 */
#include "ads/ConsentPanel.h"

#include "ads/InterstitialLoad.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "run/SettingKeys.h"

namespace tv {

namespace {
void Answer(SettingsStore& prefs, int agreed, const Ref<SceneObject>& thisMenu, const Ref<SceneObject>& nextMenu,
            const Ref<SceneObject>& ads) {
  prefs.SetInt(setting::Gdpr.name, agreed);
  // Set for a refusal too, so either answer keeps the window from asking again.
  prefs.SetInt(setting::GdprWindowShown.name, 1);
  SetActiveIfAlive(nextMenu, true);
  SetActiveIfAlive(thisMenu, false);
  SetActiveIfAlive(ads, true);
}
}  // namespace

void CheckGDPR::OnEnable() {
  wasShown = Read(prefs(), setting::GdprWindowShown);
  if (wasShown <= 0) return;
  gameObject().SetActive(false);
  SetActiveIfAlive(appodealInitialization, true);
}

void GDPRAgree::Agree() { Answer(prefs(), 1, ThisMenu, NextMenu, AppodealInitialization); }
void GDPRRefuse::Refuse() { Answer(prefs(), 0, ThisMenu, NextMenu, AppodealInitialization); }

void CloseGDPR::CloseConsent() {
  SetActiveIfAlive(currentMenu, false);
  SetActiveIfAlive(blocker, false);
  SetActiveIfAlive(privacy, true);
}

void ConsentBeforeRun::OnEnable() {
  // Only a panel that is really visible is closed, since CloseConsent also brings up the privacy
  // object.
  if (panel && panel->currentMenu && panel->currentMenu->activeInHierarchy()) panel->CloseConsent();
  if (InterstitialLoad::obj) InterstitialLoad::obj->PutOffDialogs();
}

void ClosePopUp::OnClick() {
  // A close button inside its pop-up goes with the pop-up: switched off itself, it
  // would be missing the next time the pop-up opens.
  if (!popUp || !transform().IsChildOf(popUp->transform())) gameObject().SetActive(false);
  SetActiveIfAlive(popUp, false);
  SetActiveIfAlive(blockingButton, false);
}

}  // namespace tv
