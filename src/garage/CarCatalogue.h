// The garage's car list and the player's place in it: the car on show, the driven car,
// whether the one on show is owned and the balance its buttons were decided with.
// Browsing, buying and selecting change these and the stored progress, nothing on
// screen; the garage (carselector) shows the outcome. `who` names the log's context.
#pragma once

#include <string_view>
#include <vector>

#include "garage/GarageKeys.h"
#include "garage/MenuCars.h"

namespace tv {

class SettingsStore;

class CarCatalogue {
 public:
  std::vector<MenuCars> menuCars;  // the car list
  int selectedCar = 0;  // id of the selected car (mirror of "selectedcar")
  int currentCar = 0;   // sort position of the car on show
  int carStatus = 0;    // 0 not owned, 1 owned
  int points = 0;       // coin balance as last read

  // The entry at a sort position / with an id; null when the list has none.
  MenuCars* EntryAtSort(int sortID);
  MenuCars* EntryWithId(int id);
  // The entry at currentCar, falling back to the first entry (with a warning); null
  // only for an empty list.
  MenuCars* ShownEntry(std::string_view who);
  // The entry of the stored "selectedcar", or the first one (with a warning) when the
  // list does not hold it; currentCar moves to it. The stored value is left as it is.
  MenuCars* StoredSelection(const SettingsStore& store, std::string_view who);
  // The stored "selectedcar" as an id of the list (ids are 0..count-1): any other value
  // reads as the first car's id, with one warning per value however often it is read.
  int StoredSelectedId(const SettingsStore& store) const;

  // The garage opens: the stored selection, the balance and the selected car's status;
  // "currentcar" is stored as the selected car's sort position.
  void ReadStored(SettingsStore& store, std::string_view who);
  // One sort position on (step > 0) or back, wrapping; reads the status of the car now
  // on show and stores "currentcar". Never changes "selectedcar". False for an empty list.
  bool Browse(SettingsStore& store, int step, std::string_view who);

  enum class BuyOutcome { Bought, AlreadyOwned, NotCovered, NoCar };
  // Buys the car on show: balance, status and selection stored in one change. A car
  // already owned (a second tap) is never charged twice; a balance short of the price
  // buys nothing.
  BuyOutcome Buy(SettingsStore& store, std::string_view who);
  // The car on show becomes the driven car; null for an empty list.
  MenuCars* Select(SettingsStore& store, std::string_view who);
  // Sets selectedCar only; stores nothing.
  void SetSelectedCarBySortID(int sortID, std::string_view who);
  // The player's: bought, or the free starter at sort position 0.
  bool ShownCarOwned(const SettingsStore& store, std::string_view who);
  // The buttons and price line of the car on show.
  garage::ButtonState Buttons(const MenuCars& shown) const;
};

}  // namespace tv
