/*
 * Sets a static flag, then starts the synchroniser if its static reference is set.
 */
#include "scoring/CoinBalance.h"

#include "car/dashboard/FlatOdometer.h"
#include "persistence/SynchronizationManager.h"

namespace tv {

void BalanceChanged() {
  FlatOdometer::needUpdatePoints = true;
  if (SynchronizationManager::obj) SynchronizationManager::obj->StartSyncronize();
}

}  // namespace tv
