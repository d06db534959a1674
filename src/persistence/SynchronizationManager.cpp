#include "persistence/SynchronizationManager.h"

#include "platform/core/StaticsRegistry.h"

namespace tv {

void SynchronizationManager::Awake() { obj = this; }

void SynchronizationManager::StartSyncronize() {
  ++syncRequests;
  syncPending = true;
}

TV_REGISTER_STATICS(SynchronizationManager, [] { SynchronizationManager::obj = {}; });

}  // namespace tv
