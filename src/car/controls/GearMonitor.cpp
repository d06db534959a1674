/*
 * Copies the static gear text, its colour and the speed text into the interface each frame, so
 * whoever writes them needs no reference to the labels.
 */
#include "car/controls/GearMonitor.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace tv {

std::string GearMonitor::gearMonitorString;
Color GearMonitor::gearMonitorColor = Color::black();
std::string GearMonitor::speedMonitorString;

TV_REGISTER_STATICS(GearMonitor, [] {
  GearMonitor::gearMonitorString.clear();
  GearMonitor::gearMonitorColor = Color::black();
  GearMonitor::speedMonitorString.clear();
});

void GearMonitor::Awake() {
  if (!uiText) uiText = GetComponent<Text>();
}

void GearMonitor::Update() {
  if (!uiText) return;
  uiText->text = gearMonitorString;
  uiText->color = gearMonitorColor;
  // Before a speed has been written, or after the statics are cleared, the label reads 0.
  if (speedText) speedText->text = speedMonitorString.empty() ? "0" : speedMonitorString;
}

}  // namespace tv
