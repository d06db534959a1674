// The gear label of the driving interface: every frame its text shows the gear the
// dashboard last computed, in its colour.
#pragma once

#include <string>

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Text;

class GearMonitor : public Component {
 public:
  static std::string gearMonitorString;  // "R", "H" or the forward gear's number; written by the dashboard
  static Color gearMonitorColor;         // red near the shift-up revolutions, else black

  Ref<Text> uiText;  // the text element on this object (taken when created if empty)

  void Awake() override;
  void Update() override;
};

}  // namespace tv
