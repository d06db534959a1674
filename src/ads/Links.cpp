#include "ads/Links.h"

#include "ads/InterstitialLoad.h"
#include "platform/core/Component.h"
#include "platform/services/UrlOpener.h"

namespace tv {

void PrivacyPolicyOpen::OpenPrivacyPolicy() {
  if (InterstitialLoad::obj) InterstitialLoad::obj->ShowTermsOfServiceDialog();
}

void OpenAppodealPrivacyPolicy::OpenPrivacyPolicy() { UrlOpener::Of(engine()).Open(url); }
void OpenURL::Open() { UrlOpener::Of(engine()).Open(androidUrl); }
void RateUs::Rate() { UrlOpener::Of(engine()).Open(applicationLinkGooglePlay); }

}  // namespace tv
