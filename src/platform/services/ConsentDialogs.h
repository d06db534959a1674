// The consent-dialog package: a terms-of-service dialog with its two links, and a
// consent dialog of sections, each with a title, a description and a toggle. The
// answer per section is kept in the settings store under "consent." + id (1 yes,
// 0 no, absent: not answered). Every text is a localisation term. The dialogs draw on their own canvas above
// everything and survive scene loads while they are up.
//
//   ConsentDialogs& d = ConsentDialogs::Of(engine);
//   d.ShowTermsOfService(termsUrl, privacyUrl, [] { /* closed */ });
//   d.ShowConsent({{"Ads", "ads_personalisation", "ads_personalisation_text", true}});
//   co_await WaitUntil{[&] { return !d.IsDialogVisible(); }};
//   if (d.GetConsentState("Ads") == ConsentState::Yes) ...
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/DialogStyle.h"

namespace tv {

class SceneObject;
class Button;
class Toggle;

enum class ConsentState { NotAnswered, Yes, No };

struct ConsentSection {
  std::string id;           // the key part of the stored answer
  std::string title;        // terms of the localisation
  std::string description;
  bool defaultOn = true;    // the toggle's state when the dialog opens unanswered
};

class ConsentDialogs : public EngineSystem {
 public:
  static ConsentDialogs& Of(Engine& engine);
  explicit ConsentDialogs(Engine& engine) : engine_(engine) {}

  bool IsDialogVisible() const;
  // Shows the terms with buttons that open the two addresses; `closed` runs when the
  // player accepts them.
  void ShowTermsOfService(const std::string& termsUrl, const std::string& privacyUrl, std::function<void()> closed);
  // Shows one toggle per section (the stored answer, or its default); saving stores
  // every section's answer and closes the dialog.
  void ShowConsent(const std::vector<ConsentSection>& sections);
  // Takes the dialog that is up away without an answer (nothing is stored, `closed`
  // does not run).
  void Dismiss() { Close(); }
  ConsentState GetConsentState(const std::string& sectionId) const;
  static std::string StateKey(const std::string& sectionId) { return "consent." + sectionId; }

  // What is up, for the player's pointer and for tests.
  struct Dialog {
    Ref<SceneObject> root;
    Ref<Button> accept;                     // terms: accept; consent: save
    Ref<Button> termsLink, privacyLink;     // terms only
    std::vector<Ref<Toggle>> toggles;       // consent: by section
  };
  const Dialog& current() const { return dialog_; }

  void SceneUnloaded() override;

  DialogStyle style;  // the game's theme; the next dialog shown takes it

 private:
  SceneObject& NewDialog(const std::string& name);
  void Close();
  Engine& engine_;
  Dialog dialog_;
  std::vector<ConsentSection> sections_;
};

}  // namespace tv
