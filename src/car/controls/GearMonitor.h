// The gear label of the driving interface: every frame its text shows the gear the
// dashboard last computed, in its colour, and its speed text the speed beside it.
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
  static std::string speedMonitorString; // the whole speed in the dashboard's unit; written by the dashboard

  Ref<Text> uiText;  // the text element on this object (taken when created if empty)
  Ref<Text> speedText;  // may be empty

  void Awake() override;
  void Update() override;
};

}  // namespace tv
