// A toggle bound to a 0/1 key: it shows the stored value while enabled (a value
// written elsewhere, such as a fullscreen switched by keys, shows at once) and writes
// 1 or 0 whenever the player flips it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Toggle;

class TogleForPlayerPrefs : public Component {
 public:
  std::string playerPrefsName;  // scene: the key
  int defaultValue = 0;         // scene: what an absent key stands for
  Ref<Toggle> toggle;           // the toggle on the same object

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void ToggleValueChanged(bool change);

 private:
  void Show();
  int shownRaw_ = 0;  // the stored value last shown, as stored (bad values warn once)
};

}  // namespace tv
