/*
 * Keeps the garage's state (car on show, selected car, its status and the coins) in step with the
 * store. Two numberings run side by side: currentCar is a sort position used for browsing,
 * selectedCar is a car id used for driving and buying. ShownEntry links them, and most operations
 * go through it to get a real entry. ReadStored loads the members that the later calls and Buttons
 * rely on.
 */
#include "garage/CarCatalogue.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/prefs/StoredRange.h"
#include "run/Progress.h"

namespace tv {

using namespace garage;

MenuCars* CarCatalogue::EntryAtSort(int sortID) {
  for (MenuCars& e : menuCars)
    if (e.carSortID == sortID) return &e;
  return nullptr;
}

MenuCars* CarCatalogue::EntryWithId(int id) {
  for (MenuCars& e : menuCars)
    if (e.carID == id) return &e;
  return nullptr;
}

// Returns null only for an empty list. In other cases it may move currentCar to the lowest sort
// position, so callers must read currentCar after this call, not before.
MenuCars* CarCatalogue::ShownEntry(std::string_view who) {
  if (MenuCars* e = EntryAtSort(currentCar)) return e;
  if (menuCars.empty()) {
    Log::Warning("garage: the car list is empty", who);
    return nullptr;
  }
  // A sort position that the list does not hold: show the first car rather than none.
  MenuCars* first = &*std::min_element(menuCars.begin(), menuCars.end(),
                                       [](const MenuCars& a, const MenuCars& b) { return a.carSortID < b.carSortID; });
  Log::Warning("garage: no car at sort position " + std::to_string(currentCar) + "; showing the first car", who);
  currentCar = first->carSortID;
  return first;
}

int CarCatalogue::StoredSelectedId(const SettingsStore& store) const {
  // Without cars there is no id range to check against, so the key's own range is used.
  if (menuCars.empty()) return Read(store, progress::SelectedCar);
  const MenuCars& first = *std::min_element(
      menuCars.begin(), menuCars.end(), [](const MenuCars& a, const MenuCars& b) { return a.carSortID < b.carSortID; });
  // Ids are expected to run from 0 to one less than the number of cars: 0 to 4 for five cars.
  return GetChoiceInRange(store, progress::SelectedCar.name, progress::SelectedCar.absent, 0,
                          static_cast<int32_t>(menuCars.size()) - 1, first.carID);
}

MenuCars* CarCatalogue::StoredSelection(const SettingsStore& store, std::string_view who) {
  const int stored = StoredSelectedId(store);
  MenuCars* e = EntryWithId(stored);
  if (!e) {
    // Position 0 is tried first; if the list lacks it, ShownEntry falls back to the lowest one.
    currentCar = 0;
    e = ShownEntry(who);
    if (!e) return nullptr;
    Log::Warning("garage: stored selectedcar " + std::to_string(stored) + " is not in the car list; showing car " +
                     std::to_string(e->carID),
                 who);
  }
  // Puts the selected car on show; selectedCar itself is not changed here.
  currentCar = e->carSortID;
  return e;
}

void CarCatalogue::ReadStored(SettingsStore& store, std::string_view who) {
  selectedCar = StoredSelectedId(store);
  points = Progress(store).Coins();
  if (MenuCars* e = EntryWithId(selectedCar)) {
    currentCar = e->carSortID;
  } else if (!menuCars.empty()) {
    // An id the list does not hold (a cloud copy from a bigger garage, a hand-edited
    // store): drive the first car, leaving the stored value as it is.
    currentCar = 0;
    // Cannot be null, since the list was just found not empty.
    MenuCars* first = ShownEntry(who);
    Log::Warning("garage: stored selectedcar " + std::to_string(selectedCar) + " is not in the car list; using car " +
                     std::to_string(first->carID),
                 who);
    selectedCar = first->carID;
  }
  store.SetInt(progress::CurrentCar.name, currentCar);
  carStatus = StoredStatus(store, selectedCar);
}

bool CarCatalogue::Browse(SettingsStore& store, int step, std::string_view who) {
  const int count = static_cast<int>(menuCars.size());
  if (count == 0) return false;
  // Only the sign of step counts, and 0 goes back like a negative one. The position wraps: with
  // four cars, 3 goes forward to 0 and 0 goes back to 3.
  if (step > 0)
    currentCar = currentCar + 1 >= count ? 0 : currentCar + 1;
  else
    currentCar = currentCar - 1 < 0 ? count - 1 : currentCar - 1;
  MenuCars* e = ShownEntry(who);
  carStatus = StoredStatus(store, e->carID);
  // Stored after ShownEntry, which may have corrected the position.
  store.SetInt(progress::CurrentCar.name, currentCar);
  return true;
}

CarCatalogue::BuyOutcome CarCatalogue::Buy(SettingsStore& store, std::string_view who) {
  MenuCars* e = ShownEntry(who);
  if (!e) return BuyOutcome::NoCar;
  Progress progress(store);
  points = progress.Coins();
  // Ownership is checked before the price, so a car already stored as owned is not paid for twice.
  if (StoredStatus(store, e->carID) == 1) {
    carStatus = 1;
    return BuyOutcome::AlreadyOwned;
  }
  // A balance equal to the price is enough: 200 coins buy a car at 200 and leave 0.
  if (points < e->cost) {
    // The buy button is shown only when the balance covers the price; a call that
    // comes anyway must not leave a negative balance.
    Log::Warning("garage: " + std::to_string(points) + " coins do not cover car " + std::to_string(e->carID) +
                     " at " + std::to_string(e->cost),
                 who);
    return BuyOutcome::NotCovered;
  }
  // Balance, status and selection are all stored before anything else can look at them.
  progress.BuyCar(StatusKey(e->carID), e->cost, e->carID);
  carStatus = 1;
  selectedCar = e->carID;
  // Read back from the store, so the member shows the balance after the purchase.
  points = progress.Coins();
  return BuyOutcome::Bought;
}

MenuCars* CarCatalogue::Select(SettingsStore& store, std::string_view who) {
  MenuCars* e = ShownEntry(who);
  if (!e) return nullptr;
  Progress(store).SelectCar(e->carID);
  selectedCar = e->carID;
  return e;
}

// Changes only the member and stores nothing; an unknown position leaves the selection as it was.
void CarCatalogue::SetSelectedCarBySortID(int sortID, std::string_view who) {
  if (MenuCars* e = EntryAtSort(sortID))
    selectedCar = e->carID;
  else
    Log::Warning("garage: no car at sort position " + std::to_string(sortID), who);
}

bool CarCatalogue::ShownCarOwned(const SettingsStore& store, std::string_view who) {
  const MenuCars* e = ShownEntry(who);
  // The car at sort position 0 counts as owned even with no status stored.
  return e && (e->carSortID == 0 || StoredStatus(store, e->carID) == 1);
}

ButtonState CarCatalogue::Buttons(const MenuCars& shown) const {
  // carStatus and points come from the last read, browse or purchase, so `shown` must be the car
  // they were read for.
  return ButtonsFor(shown.carSortID, shown.carID, selectedCar, carStatus, points, shown.cost);
}

}  // namespace tv
