/*
 * Ask remembers the sort position of the car it names and Confirm buys only if that car is still
 * on show. The purchase itself, with its own balance check, is left to the garage.
 */
#include "garage/BuyConfirmation.h"

#include <string>

#include "garage/carselector.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace tv {

void BuyConfirmation::Ask() {
  if (!garage || garage->ShownCarOwned()) return;
  const MenuCars* shown = nullptr;
  for (const MenuCars& e : garage->menuCars)
    if (e.carSortID == garage->currentCar) shown = &e;
  if (!shown) return;
  askedSort_ = shown->carSortID;
  if (question) {
    Localization& text = Localization::Of(*this);
    question->text = text.Get("buy_confirm") + " " + std::to_string(shown->cost) + " " + text.Get("of coins") + "?";
  }
  SetActiveIfAlive(panel, true);
}

void BuyConfirmation::Confirm() {
  SetActiveIfAlive(panel, false);
  // The question names one car: browsing behind it (keys) must not buy another.
  if (garage && garage->currentCar == askedSort_) garage->BuyCar();
  // Forgets the question, so a second Confirm without a new Ask does not match a listed car again.
  askedSort_ = -1;
}

}  // namespace tv
