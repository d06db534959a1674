// The game's own consent panel of the first screen, and the small closers of the
// consent and pop-up panels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

// Hides the panel once it was answered and starts the ads set-up at once.
class CheckGDPR : public Component {
 public:
  void OnEnable() override;
  int wasShown = 0;                         // "GDPR_WINDOW_WAS_SHOWN" as read
  Ref<SceneObject> appodealInitialization;  // scene: the object that carries the ads set-up
};

class GDPRAgree : public Component {
 public:
  void Agree();
  Ref<SceneObject> ThisMenu, NextMenu, AppodealInitialization;  // scene
};

class GDPRRefuse : public Component {
 public:
  void Refuse();
  Ref<SceneObject> ThisMenu, NextMenu, AppodealInitialization;  // scene
};

class CloseGDPR : public Component {
 public:
  void CloseConsent();
  Ref<SceneObject> currentMenu, blocker, privacy;  // scene
};

// On the object whose switching on starts a run: a run never starts under the consent
// questions. The game's panel is put off as its close button does (the menu asks
// again), and dialogs of the ads controller go unanswered.
class ConsentBeforeRun : public Component {
 public:
  void OnEnable() override;
  Ref<CloseGDPR> panel;  // scene: the game's panel's closer
};

class ClosePopUp : public Component {
 public:
  void OnClick();
  Ref<SceneObject> popUp, blockingButton;  // scene
};

}  // namespace tv
