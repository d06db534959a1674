// The player's progress in the settings store: the typed keys it is stored under and
// the only ways to change it — add coins (one saturating rule), buy, unlock, select a
// car. Each change is announced once: it raises the coin displays' cue and tells the
// listeners (the cloud copy); no caller picks its own follow-up.
//
//   Progress progress(prefs());
//   progress.AddCoins(kRewardCoins);                      // held inside the 32-bit range
//   if (!progress.Buy(progress::Nitro, 500)) showNoMoney();
//   const int car = progress.Get(progress::SelectedCar);
//
//   // a listener, registered once (a function, not an object that can go away):
//   Progress::Listen([](ProgressChange c) { if (c.coins) refreshDisplays(); });
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "run/StoredKey.h"

namespace tv {

class SettingsStore;

// The keys of the player's progress, with their ranges (Read() checks them).
namespace progress {
inline constexpr int32_t kMostCars = 100;  // more than any garage holds
inline constexpr Key<int> Coins{"lanefarer_record", 0, 0, std::numeric_limits<int32_t>::max()};
inline constexpr Key<int> SelectedCar{"selectedcar", 0, 0, kMostCars - 1};  // id of the driven car
inline constexpr Key<int> CurrentCar{"currentcar", 0, 0, kMostCars - 1};    // sort position of the car on show in the garage
inline constexpr Key<int> Nitro{"nitro", 0, 0, 1};                          // 1 when the boost is unlocked
inline constexpr Key<int> FreeRide{"freeride", 0, 0, 1};                    // 1 when the free ride is unlocked
inline constexpr Key<int> SlowMotion{"slowmotion", 0, 0, 1};                // 1 when the slow motion is unlocked
inline constexpr Key<int> BonusStatus{"bonusstatus", 0, 0, 1};              // the daily bonus' state

// Per-car keys: "currentcar" + id + suffix (status, wheel and suspension).
std::string CarKey(int id, std::string_view suffix);
inline std::string StatusKey(int id) { return CarKey(id, "status"); }  // 1 when the car is owned
}  // namespace progress

// What one change touched.
struct ProgressChange {
  bool coins = false;        // the balance
  bool unlocks = false;      // an owned item or car
  bool selectedCar = false;  // the driven car
  bool reloaded = false;     // the whole store was replaced (a cloud record, an erase): re-read, copy nothing back
  bool downloaded = false;   // with reloaded: the replacement came from the cloud (the garage re-reads its stage)
};

// The balance after adding amount (negative to spend), held between 0 and the top of
// the 32-bit range: a balance is never negative.
int32_t SaturatingCoins(int32_t balance, int64_t amount);
// The stored balance as every reader uses it, never below 0: a negative stored value
// (an old build, a hand edit) reads as 0 with one warning.
int32_t StoredCoins(const SettingsStore& store);

class Progress {
 public:
  explicit Progress(SettingsStore& store) : store_(store) {}

  int32_t Get(Key<int> key) const;
  int32_t Coins() const { return StoredCoins(store_); }

  // Adds coins (negative amounts spend) through SaturatingCoins; returns the new balance.
  int32_t AddCoins(int64_t amount);
  // Spends cost and unlocks key, both stored before the announcement; false (and
  // nothing changed) when the balance does not cover cost.
  bool Buy(const std::string& unlockKey, int32_t cost);
  bool Buy(Key<int> unlock, int32_t cost) { return Buy(std::string(unlock.name), cost); }
  // Buy, and the bought car becomes the driven one, in one change.
  bool BuyCar(const std::string& statusKey, int32_t cost, int carId);
  void Unlock(const std::string& key);
  void SelectCar(int carId);

  using Listener = void (*)(ProgressChange);
  // Adds a listener for every later change (once per function, however often called).
  static void Listen(Listener listener);
  // Tells the listeners about a change made outside these operations.
  static void Announce(ProgressChange change);
  // Raised by every announced change that a coin display shows (the balance, what
  // is owned, a reload); the displays clear it once they have all seen it.
  static constexpr bool& DisplaysDue() { return displaysDue_; }
  // How many cars the loaded garage lists (ids 0..n-1), kNoGarage when none is; the
  // garage fills it and the saved record carries one status per listed car.
  static constexpr int kNoGarage = -1;
  static constexpr int& GarageCars() { return garageCars_; }

 private:
  static inline bool displaysDue_ = false;
  static inline int garageCars_ = kNoGarage;

  bool Pay(const std::string& unlockKey, int32_t cost);

  SettingsStore& store_;
};

}  // namespace tv
