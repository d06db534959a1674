#include "car/controls/GearMonitor.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace tv {

std::string GearMonitor::gearMonitorString;
Color GearMonitor::gearMonitorColor = Color::black();

TV_REGISTER_STATICS(GearMonitor, [] {
  GearMonitor::gearMonitorString.clear();
  GearMonitor::gearMonitorColor = Color::black();
});

void GearMonitor::Awake() {
  if (!uiText) uiText = GetComponent<Text>();
}

void GearMonitor::Update() {
  if (!uiText) return;
  uiText->text = gearMonitorString;
  uiText->color = gearMonitorColor;
}

}  // namespace tv
