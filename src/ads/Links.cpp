/*
 * Carries out the menus' link buttons: three pass their address to the engine's UrlOpener, and
 * PrivacyPolicyOpen goes back to the consent dialogs through InterstitialLoad.
 */
#include "ads/Links.h"

#include "ads/InterstitialLoad.h"
#include "platform/core/Component.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"

namespace tv {

void PrivacyPolicyOpen::OpenPrivacyPolicy() {
  // The controller comes first if it exists. A button under a hidden parent counts as not showing,
  // and then nothing happens.
  if (InterstitialLoad::obj)
    InterstitialLoad::obj->ShowTermsOfServiceDialog();
  else if (askAgain && askAgain->gameObject().activeInHierarchy())
    askAgain->onClick.Invoke();
}

void OpenAppodealPrivacyPolicy::OpenPrivacyPolicy() { UrlOpener::Of(engine()).Open(url); }
void OpenURL::Open() { UrlOpener::Of(engine()).Open(androidUrl); }
void RateUs::Rate() { UrlOpener::Of(engine()).Open(applicationLinkGooglePlay); }

}  // namespace tv
