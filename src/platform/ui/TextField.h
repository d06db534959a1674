// A one-line text input. A click starts editing; while editing, the frame's typed
// text (Input::textThisFrame) is appended, Backspace removes the last character
// and Return ends editing (onEndEdit); so does selecting something else. Return on
// the selected field (keys, a gamepad's A) starts editing as a click does. The text
// shows in textComponent; the placeholder shows while the text is empty.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class Text;

class TextField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // characters (code points); 0 for no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void text(std::string t);  // from code: notifies onValueChanged when it changes
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEvent& e) override;
  void OnSubmit() override;
  void OnDeselect() override;

 private:
  void Refresh();
  void SetEditing(bool on);
  std::string text_;
  bool focused_ = false;
  uint64_t activatedFrame_ = 0;  // the click's frame types nothing
  uint64_t endedFrame_ = ~uint64_t{0};    // the Return that ends an edit does not start the next
};

}  // namespace tv
