/*
 * Runs the garage screen: it turns browsing, buying and selecting into a car on the stage, its
 * buttons and its price and details text. CarCatalogue's methods change the list position and the
 * store; the methods here then rebuild the car where needed and call ButtonsUpdate. CreateCar does
 * the building, and most look setters read the store for the entry at currentCar, so currentCar
 * has to be moved before a car is built.
 */
#include "garage/carselector.h"

#include <cmath>
#include <cstdio>

#include "car/PlayerCarReferences.h"
#include "car/dashboard/FlatOdometer.h"
#include "garage/StageCar.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/services/Analytics.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Axles.h"
#include "run/DevMode.h"
#include "run/PlayerCarSlot.h"
#include "run/Progress.h"

namespace tv {

using namespace garage;

void carselector::Awake() {
  obj = this;
  Progress::GarageCars() = static_cast<int>(menuCars.size());
}

void carselector::OnDestroy() {
  // Only the garage still held in obj resets the count; one already replaced by a newer Awake must
  // leave the newer count alone.
  if (obj.get() == this) Progress::GarageCars() = Progress::kNoGarage;
}

void carselector::OnEnable() {
  // Comes first: it loads the selection, balance and status that the car and the buttons below
  // depend on.
  ReadStored(prefs(), name());
  SetActiveIfAlive(garage, true);
  CreateSelectedCar();
  ButtonsUpdate();
}

void carselector::Update() {
  RereadBalanceIfChanged();
  // Developer keys (--dev): P gives 100000 coins, O erases the settings store.
  if (!DevMode::On()) return;
  Input& in = input();
  if (in.GetKeyDown(KeyCode::P)) {
    points = Progress(prefs()).AddCoins(100000);
  }
  if (in.GetKeyDown(KeyCode::O)) {
    prefs().DeleteAll();
    Progress::Announce({.reloaded = true});
  }
}

void carselector::LateUpdate() { RereadBalanceIfChanged(); }

// The buttons and the price line depend on the balance: the bonus, the shop and the
// coin conversion all change it while the garage is on screen.
void carselector::RereadBalanceIfChanged() {
  if (!FlatOdometer::PointsRefreshDue(*this)) return;
  points = Progress(prefs()).Coins();
  ButtonsUpdate();
}

std::string carselector::Term(const char* term) { return Localization::Of(*this).Get(term); }

void carselector::NextCar() {
  // Browse moves currentCar before the build looks it up; false means an empty list, with nothing
  // to build.
  if (!Browse(prefs(), +1, name())) return;
  CreateNotSelectedCar();
  ButtonsUpdate();
}

void carselector::PrevCar() {
  if (!Browse(prefs(), -1, name())) return;
  CreateNotSelectedCar();
  ButtonsUpdate();
}

void carselector::BuyCar() {
  const MenuCars* e = ShownEntry();
  if (!e) return;
  switch (Buy(prefs(), name())) {
    case BuyOutcome::NoCar: return;
    // A repeated tap selects the car instead; SelectCar refreshes the buttons itself.
    case BuyOutcome::AlreadyOwned: SelectCar(); return;
    case BuyOutcome::Bought:
      Analytics::Of(engine()).LogEvent("purchase", {{"item", "car"}, {"id", e->carID}, {"coins", e->cost}});
      break;
    case BuyOutcome::NotCovered: break;
  }
  ButtonsUpdate();
}

void carselector::SelectCar() {
  if (Select(prefs(), name())) ButtonsUpdate();
}

void carselector::SetSelectedCarBySortID(int sortID) { CarCatalogue::SetSelectedCarBySortID(sortID, name()); }

bool carselector::ShownCarOwned() { return CarCatalogue::ShownCarOwned(prefs(), name()); }

void carselector::ButtonsUpdate() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  const ButtonState s = Buttons(*e);
  SetActiveIfAlive(buyButton, s.buy);
  SetActiveIfAlive(selectButton, s.select);
  SetActiveIfAlive(customizeButton, s.customize);
  SetActiveIfAlive(priceGO, s.pricePanel);
  SetActiveIfAlive(selectedMark, e->carID == selectedCar);
  ShowCarDetails(*e, s);
  if (s.setPrice && priceValue) {
    std::string line = Term("price") + ": " + std::to_string(e->cost);
    if (s.noMoney) line += "\n" + Term("no_money");
    priceValue->text = std::move(line);
  }
}

void carselector::ShowCarDetails(MenuCars& e, const ButtonState& s) {
  if (carTitle) {
    const std::string term = "car_" + e.gameCarResourcesName;
    carTitle->text = Localization::Of(*this).Has(term) ? Term(term.c_str()) : e.gameCarResourcesName;
  }
  if (!carDetails) return;
  std::string line;
  if (e.settings) {
    if (!e.figures) e.figures = vehicle::ComputeCarFigures(*e.settings);
    const vehicle::CarFigures& f = *e.figures;
    line = std::to_string(std::lround(f.powerKw)) + " " + Term("unit_kw") + ", " +
           std::to_string(std::lround(f.topSpeedKmh)) + " " + Term("unit_kmh");
    // A time of 0 or less gets no line; 7.46 reads "7.5".
    if (f.zeroTo100s > 0) {
      char seconds[16];
      std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(f.zeroTo100s));
      line += "\n" + Term("garage_zero_to_100") + ": " + seconds + " " + Term("unit_s");
    }
  }
  // An owned car that is not the one driven says so (the driven one has its mark, one
  // not owned its price).
  if (s.select) line += (line.empty() ? "" : "\n") + Term("garage_owned");
  carDetails->text = std::move(line);
}

void carselector::CreateSelectedCar() {
  if (MenuCars* e = StoredSelection(prefs(), name())) CreateCar(*e);
}

void carselector::ShowSelectedCar() {
  const int stored = StoredSelectedId(prefs());
  // A stored id the list does not hold drives the fallback car CreateSelectedCar picks.
  const int wanted = EntryWithId(stored) ? stored : selectedCar;
  // After browsing from selected car 1 to car 3, shownCarId is 3 and car 1 is rebuilt; if it
  // already stands there, nothing is done.
  if (selectedGameCar && shownCarId == wanted) return;
  CreateSelectedCar();
  // Browsing may have left another car's status here, so it is read again before the buttons use
  // it.
  carStatus = StoredStatus(prefs(), selectedCar);
  ButtonsUpdate();
}

// shownCarId keeps its old value when a build fails, so the car itself is tested too.
bool carselector::ShowsSelectedCar() const { return selectedGameCar && shownCarId == selectedCar; }

void carselector::CreateNotSelectedCar() {
  if (MenuCars* e = ShownEntry()) CreateCar(*e);
}

// Replaces the car on the stage. The entry must already be the one at currentCar, since
// SetSuspensionTravel and SetWheels find their car through ShownEntry and not through this
// argument. Without a template the stage stays empty, as the old car is removed first.
void carselector::CreateCar(MenuCars& entry) {
  if (selectedGameCar) {
    RemoveStageCar(scene(), *selectedGameCar);
    selectedGameCar.reset();
    // The slot was filled with parts of the car just removed, so it is emptied with it.
    PlayerCarSlot::Clear();
  }
  SceneObject* car = BuildStageCar(engine(), scene(), entry, name());
  if (!car) return;
  selectedGameCar = car;
  shownCarId = entry.carID;
  PaintBody(prefs(), entry);
  if (carName)
    if (Text* t = carName->GetComponent<Text>())
      t->text = std::to_string(entry.carSortID + 1) + "/" + std::to_string(menuCars.size());
  wheelSwap.Forget();  // the remembered wheels belonged to the car just destroyed
  SetSuspensionTravel();
  SetWheels();
  // Read before StandOnStage moves the car, so it holds the template's own place.
  initialPosition = car->transform().position();
  const StageCarParts parts = StandOnStage(*car, garage.get(), name());
  gameCarCamera = parts.gameCarCamera;
  hands = parts.hands;
  dashboard = parts.dashboard;
  character = parts.character;
}

void carselector::SetWheels() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  int n = StoredWheelSet(prefs(), e->carID);
  // Shows the stored number even if the set cannot be fitted; the store is not changed, so the
  // arrows step on from there.
  if (wheelsName) wheelsName->text = std::to_string(n) + "/" + std::to_string(kWheelSets);
  vehicle::Axles* axles = selectedGameCar ? selectedGameCar->GetComponent<vehicle::Axles>() : nullptr;
  if (n != 0 && axles) {
    // A failed Fit leaves on whatever was there, perhaps an earlier set, so n becomes 0 and the
    // branch below restores the car's own wheels.
    if (wheelSwap.Fit(engine(), scene(), *axles, n, name()))
      SetActiveIfAlive(wheelColor, true);
    else
      n = 0;  // keep (or put back) the car's own wheels
  }
  if (n == 0) {
    wheelSwap.PutBackOwn(scene(), axles);
    SetActiveIfAlive(wheelColor, false);
  }
  // The wheel and window materials are single members used for whichever car is on show, so they
  // are tinted again for this id.
  SetNewWheelColor();
  SetNewWindowsColor();
  SetLightsColor();
}

void carselector::NextWheel() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  // Stored first, because SetWheels reads the number back from the store.
  prefs().SetInt(WheelKey(e->carID), NextWheelIndex(StoredWheelSet(prefs(), e->carID)));
  SetWheels();
}

void carselector::PrevWheel() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  prefs().SetInt(WheelKey(e->carID), PrevWheelIndex(StoredWheelSet(prefs(), e->carID)));
  SetWheels();
}

// Paints the selected car, which need not be the one on show, and stores nothing: the next
// PaintBody replaces this colour with the stored channels or the car's own paint.
void carselector::SetNewColor(Color colour) {
  MenuCars* e = EntryWithId(selectedCar);
  if (!e) {
    Log::Warning("garage: no car with id " + std::to_string(selectedCar) + " to paint", name());
    return;
  }
  if (e->material) e->material->SetColor("_Color", colour);
  e->color = colour;
}

void carselector::SetNewWheelColor() {
  MenuCars* e = ShownEntry();
  if (e && wheelMaterial) TintWheels(prefs(), e->carID, *wheelMaterial);
}

void carselector::SetNewWindowsColor() {
  MenuCars* e = ShownEntry();
  if (e && windowsMaterial) TintWindows(prefs(), e->carID, *windowsMaterial);
}

void carselector::SetLightsColor() {
  MenuCars* e = ShownEntry();
  if (e && selectedGameCar) TintHeadlights(prefs(), e->carID, *selectedGameCar);
}

void carselector::SetSuspensionTravel() {
  MenuCars* e = ShownEntry();
  if (e && selectedGameCar) SetSuspensionOffsets(prefs(), e->carID, *selectedGameCar);
}

void carselector::UpdateCharacter() {
  auto* refs = selectedGameCar ? selectedGameCar->GetComponent<PlayerCarReferences>() : nullptr;
  if (!refs) return;
  refs->CreateCharacter();
  character = refs->characterSpawnPosition;
}

// A record downloaded from the cloud replaced the store: the garage on screen shows
// what it holds (the selected car, the buttons).
[[maybe_unused]] const bool kReloadsAfterDownload = (Progress::Listen([](ProgressChange c) {
  // OnEnable is called directly to read the store and rebuild the car. A garage that is off needs
  // nothing here, as it reads the store when next enabled.
  if (c.downloaded && carselector::obj && carselector::obj->isActiveAndEnabled()) carselector::obj->OnEnable();
}), true);

}  // namespace tv
