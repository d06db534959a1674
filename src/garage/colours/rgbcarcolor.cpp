/*
 * Links one slider to one stored colour channel, in both directions. Enabling reads the selected
 * car's id and sets the slider from the store; a later slider move writes the channel under that
 * id and then calls the garage method for that look.
 */
#include "garage/colours/rgbcarcolor.h"

#include "garage/GarageKeys.h"
#include "garage/carselector.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/ui/Slider.h"
#include "run/Progress.h"

namespace tv {

using garage::ColorKey;

// Both callers return early on nullopt, which only a value outside the enum gives.
std::optional<rgbcarcolor::Look> rgbcarcolor::LookOf(ColorType t) {
  switch (t) {
    case ColorType::car: return Look{"c", 1};
    case ColorType::wheel: return Look{"w", 1};
    case ColorType::windows: return Look{"windows", 0.3f};
    case ColorType::light: return Look{"light", 1};
  }
  return std::nullopt;
}

char rgbcarcolor::Letter(RGB c) {
  switch (c) {
    case RGB::r: return 'r';
    case RGB::g: return 'g';
    case RGB::b: return 'b';
    case RGB::a: return 'a';
  }
  return 'r';
}

void rgbcarcolor::Awake() {
  if (!slider) slider = GetComponent<Slider>();
  // The listener holds a Ref and tests it, as the slider can sit on another object and outlive
  // this component.
  if (slider)
    slider->onValueChanged.AddListener([self = Ref<rgbcarcolor>(this)](float) {
      if (self) self->onValueChange();
    });
}

void rgbcarcolor::OnEnable() {
  const auto look = LookOf(colorType);
  if (!look) return;
  selectedCar = Read(prefs(), progress::SelectedCar);
  // Showing the stored value must not store it again.
  if (slider) slider->SetValueWithoutNotify(GetFloatInRange(prefs(), ColorKey(selectedCar, Letter(rgb), look->suffix), look->sliderDefault, 0, 1));
}

void rgbcarcolor::onValueChange() {
  const auto look = LookOf(colorType);
  if (!look || !slider) return;
  colorvalue = slider->value();
  SettingsStore& store = prefs();
  // Stored before the garage is looked up, so the choice is kept even without one, and the paint
  // case below reads it back.
  store.SetFloat(ColorKey(selectedCar, Letter(rgb), look->suffix), colorvalue);
  carselector* garage = colorSelect ? colorSelect->GetComponent<carselector>() : carselector::obj.get();
  if (!garage) {
    Log::Warning("colour slider: no garage to re-apply the look", name());
    return;
  }
  switch (colorType) {
    case ColorType::car:
      // SetNewColor takes a whole colour, so all three channels are read, with 1 for one never
      // stored: green moved to 0.4 on an unpainted car gives (1, 0.4, 1).
      garage->SetNewColor({GetFloatInRange(store, ColorKey(selectedCar, 'r', "c"), 1, 0, 1),
                           GetFloatInRange(store, ColorKey(selectedCar, 'g', "c"), 1, 0, 1),
                           GetFloatInRange(store, ColorKey(selectedCar, 'b', "c"), 1, 0, 1), 1});
      break;
    case ColorType::wheel: garage->SetNewWheelColor(); break;
    case ColorType::windows: garage->SetNewWindowsColor(); break;
    case ColorType::light: garage->SetLightsColor(); break;
  }
}

}  // namespace tv
