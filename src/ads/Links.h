// The menus' outbound links. Each opens its address through the platform's opener,
// which refuses anything but http and https.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Button;

// Shows the terms again: the whole consent sequence runs and the services are set up
// again with the new answer. With the game's own question put off there are no
// services yet: then it presses `askAgain`, if that is showing.
class PrivacyPolicyOpen : public Component {
 public:
  void OpenPrivacyPolicy();
  Ref<Button> askAgain;  // scene: the menu's button that asks the put-off question
};

// The ad-mediation vendor's privacy policy.
class OpenAppodealPrivacyPolicy : public Component {
 public:
  std::string url;  // scene
  void OpenPrivacyPolicy();
};

class OpenURL : public Component {
 public:
  std::string androidUrl, iosUrl;  // scene; desktop builds open androidUrl
  void Open();
};

class RateUs : public Component {
 public:
  std::string applicationLinkGooglePlay;  // scene: the game's store page
  void Rate();
};

}  // namespace tv
