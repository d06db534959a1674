// A headless engine with the scripted saved-games service, a synchroniser on it and
// a garage of `kCars` cars that only sizes the record (it is never switched on).
#pragma once

#include <memory>

#include "garage/carselector.h"
#include "persistence/MyRealTimePlayed.h"
#include "persistence/Serialization.h"
#include "persistence/SynchronizationManager.h"
#include "platform/cloud/FakeSavedGames.h"
#include "platform/core/SceneObject.h"
#include "platform/timer/TimerClock.h"
#include "support/EngineFixture.h"

namespace tv::test {

class SyncFixture : public EngineFixture {
 protected:
  static constexpr int kCars = 4;

  SyncFixture() {
    engine().SetService<TimerClock>(&clock);
    cloud = &static_cast<FakeSavedGames&>(InstallSavedGames(engine(), std::make_unique<FakeSavedGames>()));
    garage = &scene().CreateObject("Garage", nullptr, false).AddComponent<carselector>();
    garage->menuCars.resize(kCars);
  }
  ~SyncFixture() override { engine_.reset(); }

  // The counter and the synchroniser, woken the way the scene wakes them.
  SynchronizationManager& MakeManager(const std::string& objectName = "Sync") {
    SceneObject& o = scene().CreateObject(objectName, nullptr, false);
    auto& sync = o.AddComponent<SynchronizationManager>();
    sync.saveName = "progress";
    sync.carSelector = *garage;
    sync.onGetResultAfterWait.AddListener([this] { ++results; });
    o.SetActive(true);
    return sync;
  }
  void MakeCounter() { scene().CreateObject("Played").AddComponent<MyRealTimePlayed>(); }

  // A cloud copy with this played time in seconds.
  void CloudHas(const GameSaveStruct& record, int seconds) {
    cloud->Store("progress", Serialization().serialization(record), std::chrono::seconds(seconds));
  }
  // Enough frames for every step, retries included, to come back.
  void Settle() { Step(40); }

  ManualTimerClock clock;
  FakeSavedGames* cloud = nullptr;
  carselector* garage = nullptr;
  int results = 0;  // onGetResultAfterWait notifications
};

}  // namespace tv::test
