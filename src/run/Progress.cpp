/*
 * Turns each change of progress into store writes followed by one announcement. Purchases share
 * Pay, which writes the balance and the unlock flag but stays silent, so Buy and BuyCar finish
 * their own writes before listeners run. The listener list and the displays' cue are shared by
 * every Progress object, whichever store it writes to.
 */
#include "run/Progress.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/base/StaticsRegistry.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"

namespace tv {

namespace {

std::vector<Progress::Listener>& Listeners() {
  // Built on first use: listeners register from other files' static initialisers.
  static std::vector<Progress::Listener> listeners;
  return listeners;
}

}  // namespace

std::string progress::CarKey(int id, std::string_view suffix) {
  std::string k = CurrentCar.name + std::to_string(id);
  k += suffix;
  return k;
}

int32_t SaturatingCoins(int32_t balance, int64_t amount) {
  // Summed in 64 bits: 2147483000 plus 1000 gives 2147484000, which is then held at 2147483647
  // instead of wrapping negative.
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int32_t StoredCoins(const SettingsStore& store) { return Read(store, progress::Coins); }

int32_t Progress::Get(Key<int> key) const { return Read(store_, key); }

int32_t Progress::AddCoins(int64_t amount) {
  const int32_t balance = SaturatingCoins(Coins(), amount);
  store_.SetInt(progress::Coins.name, balance);
  Announce({.coins = true});
  return balance;
}

bool Progress::Pay(const std::string& unlockKey, int32_t cost) {
  const int32_t balance = Coins();
  if (balance < cost) return false;
  // Widened before the minus sign, as negating the lowest 32-bit value would overflow.
  store_.SetInt(progress::Coins.name, SaturatingCoins(balance, -int64_t{cost}));
  store_.SetInt(unlockKey, 1);
  return true;
}

bool Progress::Buy(const std::string& unlockKey, int32_t cost) {
  if (!Pay(unlockKey, cost)) return false;
  Announce({.coins = true, .unlocks = true});
  return true;
}

bool Progress::BuyCar(const std::string& statusKey, int32_t cost, int carId) {
  if (!Pay(statusKey, cost)) return false;
  store_.SetInt(progress::SelectedCar.name, carId);
  Announce({.coins = true, .unlocks = true, .selectedCar = true});
  return true;
}

void Progress::Unlock(const std::string& key) {
  store_.SetInt(key, 1);
  Announce({.unlocks = true});
}

void Progress::SelectCar(int carId) {
  store_.SetInt(progress::SelectedCar.name, carId);
  Announce({.selectedCar = true});
}

void Progress::Listen(Listener listener) {
  auto& listeners = Listeners();
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void Progress::Announce(ProgressChange change) {
  // A change of the selected car alone leaves the cue as it was.
  if (change.coins || change.unlocks || change.reloaded) displaysDue_ = true;
  // A listener must not register a new one from here: growing the vector would invalidate this
  // loop.
  for (Listener l : Listeners()) l(change);
}

// Resets the garage's car count only; registered listeners stay.
TV_REGISTER_STATICS(Progress, [] { Progress::GarageCars() = Progress::kNoGarage; });

}  // namespace tv
