// The cloud synchroniser's single instance, as far as the rest of the game needs it
// today: the request to synchronise. Every change of the coin balance or of an
// unlock asks for one; the synchroniser itself (sign-in, open, upload or restore)
// fills in StartSyncronize when it is built, and the callers stay as they are.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SynchronizationManager : public Component {
 public:
  void Awake() override;

  // Asks for a synchronisation; returns at once. For now it only records the request.
  void StartSyncronize();

  uint64_t syncRequests = 0;  // requests since this instance was made; 0..
  bool syncPending = false;   // a request has come in that no synchronisation has taken yet

  static inline Ref<SynchronizationManager> obj;
};

}  // namespace tv
