#include "garage/GarageKeys.h"

#include "platform/prefs/StoredRange.h"
#include "run/Progress.h"

namespace tv::garage {

int StoredStatus(const SettingsStore& store, int id) { return GetChoiceInRange(store, StatusKey(id), 0, 0, 1, 0); }

std::string ColorKey(int id, char channel, std::string_view suffix) {
  std::string k = std::to_string(id);
  k += channel;
  k += suffix;
  return k;
}

// Both arrows walk the same ring 0, 1, ..., kWheelSets; a stored value outside it
// comes back in at the end the arrow points to.
int NextWheelIndex(int n) { return n >= 0 && n < kWheelSets ? n + 1 : 0; }

int PrevWheelIndex(int n) { return n > 0 && n <= kWheelSets ? n - 1 : kWheelSets; }

ButtonState ButtonsFor(int sortPosition, int carId, int selectedCar, int carStatus, int points, int cost) {
  ButtonState s;
  // This branch tests selectedCar against 0 and ignores carId, so the car sorted first must have
  // id 0.
  if (sortPosition == 0) {
    // The free starter: never for sale.
    if (selectedCar == 0)
      s.customize = true;
    else
      s.select = true;
    return s;
  }
  if (carStatus == 0) {
    s.pricePanel = true;
    s.setPrice = true;
    // With 500 points and a cost of 800, buy is false and noMoney true; equal amounts allow
    // buying.
    s.buy = points >= cost;
    s.noMoney = !s.buy;
    return s;
  }
  if (carStatus == 1 && carId != selectedCar)
    s.select = true;
  else
    s.customize = true;
  return s;
}

}  // namespace tv::garage
