// The garage's stored keys and the small rules it applies to them: per-car key
// names, wheel-set stepping and the action-button table.
#pragma once

#include <string>
#include <string_view>

#include "run/Progress.h"  // the per-car keys and SettingsStore

namespace tv::garage {

inline constexpr int kWheelSets = 100;  // custom sets are numbered 1..kWheelSets

using progress::CarKey;
using progress::StatusKey;
inline std::string WheelKey(int id) { return CarKey(id, "wheel"); }
inline std::string FrontSuspensionKey(int id) { return CarKey(id, "frontSuspensionTravelOffset"); }
inline std::string RearSuspensionKey(int id) { return CarKey(id, "rearSuspensionTravelOffset"); }
// A car's stored status: 1 owned, 0 not. Any other value (a hand edit, another
// build) reads as not owned with one warning, so it neither gives a car away nor
// leaves one that can be neither bought nor driven.
int StoredStatus(const SettingsStore& store, int id);
// id + channel + suffix: the colour keys ("5rc", "5aw", "5rwindows", "5blight").
std::string ColorKey(int id, char channel, std::string_view suffix);

// Wheel-set index after the arrows: 0 (the car's own wheels) and the sets 1..100 in
// one ring, so next from 100 gives 0 and previous from 0 gives 100.
int NextWheelIndex(int n);
int PrevWheelIndex(int n);

// What ButtonsUpdate shows for the car on show.
struct ButtonState {
  bool buy = false, select = false, customize = false;
  bool pricePanel = false;
  bool setPrice = false;  // the price text is rewritten
  bool noMoney = false;   // the price text carries the "not enough coins" line
};
// sortPosition and carId of the car on show; selectedCar the driven car's id;
// carStatus 1 when owned; points the balance.
ButtonState ButtonsFor(int sortPosition, int carId, int selectedCar, int carStatus, int points, int cost);

}  // namespace tv::garage
