// A headless engine with the scripted saved-games service, a synchroniser on it and
// the record sized to a garage of `kCars` cars.
#pragma once

#include <memory>

#include "persistence/MyRealTimePlayed.h"
#include "persistence/Serialization.h"
#include "persistence/SynchronizationManager.h"
#include "platform/cloud/FakeSavedGames.h"
#include "platform/core/SceneObject.h"
#include "platform/timer/TimerClock.h"
#include "run/Progress.h"
#include "support/EngineFixture.h"

namespace tv::test {

class SyncFixture : public EngineFixture {
 protected:
  static constexpr int kCars = 4;

  SyncFixture() {
    engine().SetService<TimerClock>(&clock);
    cloud = &static_cast<FakeSavedGames&>(InstallSavedGames(engine(), std::make_unique<FakeSavedGames>()));
    Progress::GarageCars() = kCars;
  }
  ~SyncFixture() override { engine_.reset(); }

  // The counter and the synchroniser, woken the way the scene wakes them.
  SynchronizationManager& MakeManager(const std::string& objectName = "Sync") {
    SceneObject& o = scene().CreateObject(objectName, nullptr, false);
    auto& sync = o.AddComponent<SynchronizationManager>();
    sync.saveName = "progress";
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
  int results = 0;  // onGetResultAfterWait notifications
};

}  // namespace tv::test
