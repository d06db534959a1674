/*
 * Turns clicks and bound keys into changes of PlayerLight's static light state and paints the
 * buttons to match. The three indicator buttons share one status number, so switching one on
 * switches the others off; they write it at once and raise each other's update flags. The
 * headlight button leaves a request that PlayerLight carries out later. The base class's Update
 * polls the key, then repaints if its flag is up.
 */
#include "car/lights/LightButtons.h"

#include "car/lights/PlayerLight.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tv {

TV_REGISTER_STATICS(LightButton, [] {
  HeadlightButton::headlighUpdate = false;
  LeftIndicatorButton::leftIndicatorUpdate = false;
  RightIndicatorButton::rightIndicatorUpdate = false;
  WarningIndicatorButton::warningIndicatorUpdate = false;
});

namespace {
constexpr Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
}

void LightButton::OnEnable() { CheckLights(); }

void LightButton::Update() {
  if (ActionDown(prefs(), input(), BoundAction())) OnClick();
  // A reference to the subclass's static flag, so clearing it below clears the shared one. The key
  // is handled first, so a flag already raised is still served in the same update.
  bool& flag = UpdateFlag();
  if (!flag) return;
  CheckLights();
  flag = false;
}

// The colour is worked out afresh from the shared state, so extra calls do no harm; a button with
// neither graphic is left alone.
void LightButton::CheckLights() {
  Graphic* g = nullptr;
  if (auto* b = GetComponent<Button>(); b && b->targetGraphic) g = b->targetGraphic.get();
  if (!g) g = GetComponent<Image>();
  if (g) g->color = Lit() ? LitColor() : Color::white();
}

void HeadlightButton::OnClick() {
  // The state has not changed yet, so the repaint below still shows the old one.
  // PlayerLight::LateUpdate does the switch and raises headlighUpdate, which brings the new colour
  // at this button's next Update. Two clicks before that LateUpdate count as one.
  PlayerLight::changeLight = true;
  CheckLights();
}
bool HeadlightButton::Lit() const { return PlayerLight::nightLight; }

void LeftIndicatorButton::OnClick() {
  PlayerLight::indicatorStatus = ToggleIndicator(PlayerLight::indicatorStatus, kLeftIndicator);
  // The others must repaint because their state may just have ended: a left click during hazard
  // takes the status from 1 to 3, and the hazard button has to turn white. This button needs no
  // flag, as it repaints itself below.
  RightIndicatorButton::rightIndicatorUpdate = WarningIndicatorButton::warningIndicatorUpdate = true;
  CheckLights();
}
bool LeftIndicatorButton::Lit() const { return PlayerLight::indicatorStatus == kLeftIndicator; }
Color LeftIndicatorButton::LitColor() const { return kYellow; }

void RightIndicatorButton::OnClick() {
  PlayerLight::indicatorStatus = ToggleIndicator(PlayerLight::indicatorStatus, kRightIndicator);
  LeftIndicatorButton::leftIndicatorUpdate = WarningIndicatorButton::warningIndicatorUpdate = true;
  CheckLights();
}
bool RightIndicatorButton::Lit() const { return PlayerLight::indicatorStatus == kRightIndicator; }
Color RightIndicatorButton::LitColor() const { return kYellow; }

void WarningIndicatorButton::OnClick() {
  // Hazard replaces a running indicator and does not remember it: from left, the status goes 3 to
  // 1, and a second click gives 0, not 3.
  PlayerLight::indicatorStatus = ToggleIndicator(PlayerLight::indicatorStatus, kHazard);
  LeftIndicatorButton::leftIndicatorUpdate = RightIndicatorButton::rightIndicatorUpdate = true;
  CheckLights();
}
bool WarningIndicatorButton::Lit() const { return PlayerLight::indicatorStatus == kHazard; }

void HeadlightsOn::OnEnable() {
  // A later change of intensityValue reaches the materials when the component is next enabled.
  for (auto& m : headlightsMaterials)
    if (m) m->SetFloat("_Intensity", intensityValue);
}

}  // namespace tv
