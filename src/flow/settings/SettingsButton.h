// A row of value buttons for one integer key: each button writes its fixed value,
// and the row's group marks the stored value's button as chosen by making it the
// one button that cannot be pressed.
//
//   row.AddComponent<SelectedButtonInt>().prefsName = "wheeldrive";   // buttons[n] writes n
//   auto& b = button.AddComponent<SettingsButton>(); b.prefName = "wheeldrive"; b.value = 2;
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class SettingsButton : public Component {
 public:
  std::string prefName;  // scene: the key
  int value = 0;         // scene: the value this button writes

  // Bound to the button's click, which only fires while the button is interactable.
  void OnClick();
};

class SelectedButtonInt : public Component {
 public:
  std::string prefsName;                  // scene: the key
  int absentValue = 0;                    // scene: what an absent key stands for
  std::vector<Ref<SceneObject>> buttons;  // scene: buttons[n] stands for the value n
  bool repeat = false;                    // a refresh is due at the next frame

  void OnEnable() override { Refresh(); }
  void Update() override;
  // Every button interactable except the stored value's (none is marked when the
  // value has no button).
  void Refresh();
};

}  // namespace tv
