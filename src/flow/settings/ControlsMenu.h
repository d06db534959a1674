// The controls screen: every driving action with the key and the gamepad button that
// work it. A row's key (or pad) button, pressed, waits for the next key (or button)
// and binds it; one that another action has is refused with a message naming that
// action. While it waits, the screen's keys are its own (nothing moves or presses):
// Escape, the pad's Back or the prompt's Cancel stop it. "Reset to defaults" puts
// every binding back. Each change is stored at once and used everywhere from then on.
//
//   auto& menu = root.AddComponent<ControlsMenu>();
//   menu.rows.push_back({Action::Nitro, keyButton, keyCaption, padButton, padCaption});
//   keyButton.onClick.AddListener([m = Ref<ControlsMenu>(menu)] { if (m) m->Listen(Action::Nitro, false); });
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/ControlBindings.h"

namespace tv {

class Button;
class Localization;
class SceneObject;
class Text;

// What the player reads for a key or a button, in the current language: letters and
// digits as printed on the key, the others by name ("Space", "D-pad up").
std::string KeyCaption(Localization& loc, KeyCode key);
std::string PadCaption(Localization& loc, PadButton button);

class ControlsMenu : public Component {
 public:
  struct Row {
    Action action;
    Ref<Button> key;
    Ref<Text> keyCaption;
    Ref<Button> pad;
    Ref<Text> padCaption;
  };
  std::vector<Row> rows;      // scene: one per action
  Ref<Text> message;          // scene: what the last change did, or why it was refused
  Ref<SceneObject> prompt;    // scene: shown while waiting; a pop-up whose close cancels
  Ref<Text> promptText;       // scene: says what is waited for

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Waits for the next key (pad: gamepad button) for `action`.
  void Listen(Action action, bool pad);
  void Cancel();
  void ResetToDefaults();
  bool listening() const { return listening_.has_value(); }

 private:
  void Bind(KeyCode key, PadButton button);
  void Show();  // every row's captions, in the current language
  void Say(const std::string& text);
  void HoldKeys(bool hold);
  std::optional<Action> listening_;
  bool listeningPad_ = false;
  double listenedAt_ = -1;  // real time of the press that started it: that frame's keys are not the answer
  double releaseAfter_ = -1;  // the screen gets its keys back after this frame
  uint64_t shownGeneration_ = 0;
};

}  // namespace tv
