// The garage screen: the car list (CarCatalogue), the one car on show on the garage
// stage (StageCar) and its stored looks (CarLooks), and what the screen's buttons do
// with them — browse, buy, select, step the wheel set. This component holds the
// fields the rest of the game names and ties the three together; the car it creates
// is the one that is driven: the run start takes it over from the player's car slot.
//
// Set the scene fields on an inactive object, then switch it on: enabling reads the
// stored keys and creates the selected car on the stage.
#pragma once

#include <string>

#include "garage/CarCatalogue.h"
#include "garage/CarLooks.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

class SceneObject;
class Text;

class carselector : public Component, public CarCatalogue {
 public:
  // Tells the run floor how many cars the list holds (the saved record's size).
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // Browsing moves through sort positions, wrapping; it never changes "selectedcar".
  void NextCar();
  void PrevCar();
  // Buys the car on show (balance and status stored first), selects it, starts a cloud upload.
  void BuyCar();
  // Makes the car on show the driven car; the car on show is kept.
  void SelectCar();
  void NextWheel();
  void PrevWheel();
  void CreateSelectedCar();     // the car whose id is "selectedcar"
  // The car to drive: the stored "selectedcar" (always owned), created again with its
  // buttons when browsing left another car on show.
  void ShowSelectedCar();
  // Whether the car on show is the selected one, and whether it is the player's (bought,
  // or the free starter at sort position 0).
  bool ShowsSelectedCar() const;
  bool ShownCarOwned();
  void CreateNotSelectedCar();  // the car at sort position currentCar
  void ButtonsUpdate();
  // Paints the selected car's body material; stores nothing.
  void SetNewColor(Color colour);
  void SetNewWheelColor();
  void SetNewWindowsColor();
  void SetLightsColor();
  void SetSuspensionTravel();
  void SetWheels();
  void UpdateCharacter();
  // Sets the field selectedCar only; stores and refreshes nothing.
  void SetSelectedCarBySortID(int sortID);

  // Scene references, in the garage's declaration order.
  Ref<SceneObject> CarsParent;       // parent under which the run start places the car for driving
  Ref<SceneObject> garage;           // the garage stage; the car on show stands on it
  Ref<SceneObject> colorPanel;       // the colour panel
  Ref<SceneObject> buyButton, selectButton, customizeButton;
  Ref<SceneObject> carName;          // carries the text "k/N"
  Ref<Text> priceValue;              // the price line
  Ref<SceneObject> priceGO;          // the price panel, shown for a car not owned
  Ref<SceneObject> selectedMark;     // shown while the car on show is the one driven
  Ref<Text> carTitle;                // the car's name
  Ref<Text> carDetails;              // its power, top speed and 0-100 km/h; "Owned" for one owned but not driven
  MaterialPtr windowsMaterial;       // window glass shared by every car
  Ref<Text> wheelsName;              // "n/100"
  MaterialPtr wheelMaterial;         // shared by every custom wheel set
  Ref<SceneObject> wheelColor;       // the wheel-colour control, shown while a custom set is fitted
  Ref<SceneObject> selectedGameCar;  // the car instance on show (runtime)
  int shownCarId = -1;               // id of the car instance on show; -1 before the first
  WheelSwap wheelSwap;               // the car's own wheels, remembered while a custom set replaces them

  Ref<SceneObject> gameCarCamera, hands, character, dashboard;  // parts of the car on show (runtime)
  Vector3 initialPosition;  // world position of the car on show right after it was created

  static inline Ref<carselector> obj;

 private:
  void CreateCar(MenuCars& entry);
  MenuCars* ShownEntry() { return CarCatalogue::ShownEntry(name()); }
  void RereadBalanceIfChanged();
  std::string Term(const char* term);
  // The name, figures and owned line of the car on show.
  void ShowCarDetails(MenuCars& entry, const garage::ButtonState& state);
};

}  // namespace tv
