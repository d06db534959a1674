/*
 * Lets the player preview and choose the driver figure, and runs the suspension sliders. Both
 * classes write a choice to the store first and then have the garage apply it to the car on show.
 * The preview figure takes the car's place while the panel is enabled, and the panel still works
 * when carselector::obj is empty.
 */
#include "garage/CharacterSelect.h"

#include "car/driver/CharacterType.h"
#include "car/driver/hands.h"
#include "garage/GarageKeys.h"
#include "garage/carselector.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"

namespace tv {

void CharacterSelect::OnEnable() {
  if (carselector::obj) SetActiveIfAlive(carselector::obj->selectedGameCar, false);
  SelectCurrent();
}

void CharacterSelect::OnDisable() {
  if (carselector::obj) SetActiveIfAlive(carselector::obj->selectedGameCar, true);
  if (character) scene().Destroy(*character);
  character.reset();
}

void CharacterSelect::SelectCurrent() {
  const int type = GetIntInRange(prefs(), setting::CharacterType.name, 0, 0, 1);
  if (characterName) characterName->text = type == 0 ? "1/2" : "2/2";
  if (nextButton) nextButton->interactable(type == 0);
  if (prevButton) prevButton->interactable(type == 1);
  // Each refresh builds a new figure, so the earlier one goes first; otherwise two would stand on
  // the stage.
  if (character) scene().Destroy(*character);
  character.reset();
  carselector* garage = carselector::obj.get();
  Transform* stage = garage && garage->garage ? &garage->garage->transform() : nullptr;
  if (SceneObject* figure = Resources::Of(engine()).Instantiate("CharacterDriver", scene(), stage)) {
    // The preview stands; it does not drive.
    for (hands* h : figure->GetComponentsInChildren<hands>(true)) h->enabled(false);
    if (auto* type = figure->GetComponent<CharacterType>()) figure->transform().localPosition({0, type->standingHeight, 0});
    figure->SetActive(true);
    character = figure;
  }
  // The hidden car gets its new driver now, so it is right when OnDisable shows it again.
  if (garage) garage->UpdateCharacter();
}

void CharacterSelect::NextCharacter() {
  prefs().SetInt(setting::CharacterType.name, 1);
  SelectCurrent();
}

void CharacterSelect::PrevCharacter() {
  prefs().SetInt(setting::CharacterType.name, 0);
  SelectCurrent();
}

void SuspensionSlider::Awake() {
  if (!slider) slider = GetComponent<Slider>();
  // The listener holds a Ref and tests it, so a call after this object has gone does nothing.
  if (slider)
    slider->onValueChanged.AddListener([self = Ref<SuspensionSlider>(this)](float) {
      if (self) self->OnValueChanged();
    });
}

namespace {
std::string KeyFor(int axis, int id) { return axis == 0 ? garage::FrontSuspensionKey(id) : garage::RearSuspensionKey(id); }
}  // namespace

void SuspensionSlider::OnEnable() {
  selectedCar = Read(prefs(), progress::SelectedCar);
  // Set without notifying, or showing the stored offset would write it back through
  // OnValueChanged. An offset of 0.05 puts the knob at 0.75.
  if (slider) slider->SetValueWithoutNotify(ValueFor(GetFloatInRange(prefs(), KeyFor(axis, selectedCar), 0, -0.1f, 0.1f)));
}

void SuspensionSlider::OnValueChanged() {
  if (!slider) return;
  // Stored before SetSuspensionTravel, which takes its offsets from the store.
  prefs().SetFloat(KeyFor(axis, selectedCar), OffsetFor(slider->value()));
  // The member carselector hides the class name here, hence tv::.
  tv::carselector* garage = carselector ? carselector->GetComponent<tv::carselector>() : tv::carselector::obj.get();
  if (garage) garage->SetSuspensionTravel();
}

}  // namespace tv
