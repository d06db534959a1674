// The outbound addresses of the game (data/links.toml): the maker's terms and
// privacy policy, the ad-mediation vendor's privacy policy, the configurable link
// and the store page. Only http and https addresses are kept; any other value is
// reported and left empty, so nothing opens for it.
#pragma once

#include <string>

namespace tv {

struct AdLinks {
  std::string termsUrl;
  std::string privacyUrl;
  std::string mediationPrivacyUrl;
  std::string androidUrl;
  std::string iosUrl;
  std::string storePageUrl;
  std::string rewardedUnitId = "house-rewarded";  // the rewarded ad unit
};

AdLinks LoadAdLinks(const std::string& dataDir);
AdLinks ParseAdLinks(const std::string& text, const std::string& source);

}  // namespace tv
