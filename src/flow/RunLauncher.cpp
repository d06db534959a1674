#include "flow/RunLauncher.h"

#include "garage/carselector.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/StoredRange.h"
#include "roads/DistanceToObject.h"
#include "run/GameMode.h"
#include "run/SettingKeys.h"

namespace tv {

namespace {
// The stored world of the list, read as the run start reads it (one warning between them).
const RunWorld* Pick(const std::vector<RunWorld>& worlds, const SettingsStore& store, const char* key) {
  if (worlds.empty()) return nullptr;
  return &worlds[static_cast<size_t>(GetChoiceInRange(store, key, 0, 0, static_cast<int32_t>(worlds.size()) - 1, 0))];
}
}  // namespace

void RunLauncher::OnEnable() {
  if (!garage) {
    Log::Error("run launcher: no garage; the run cannot start", name());
    return;
  }
  // Browsing may have left another car on show: never drive a car other than the one seen.
  if (!garage->ShowsSelectedCar()) {
    if (garage->ShownCarOwned()) {
      garage->SelectCar();
    } else {
      garage->ShowSelectedCar();
      SetActiveIfAlive(notOwnedNotice, true);
      gameObject().SetActive(false);  // the next press starts the run afresh
      return;
    }
  }

  const GameMode mode = ReadGameMode(prefs());
  const RunWorld* world = mode == GameMode::Drift       ? Pick(driftWorlds, prefs(), setting::DriftTrack.name)
                          : mode == GameMode::RaceTrack ? &raceWorld
                                                        : Pick(trafficWorlds, prefs(), setting::Track.name);
  if (world && world->carsParent) garage->CarsParent = world->carsParent;
  // The car's barrier warning tints this world's barriers.
  if (world && garage->selectedGameCar)
    if (auto* warning = garage->selectedGameCar->GetComponentInChildren<DistanceToObject>(true)) {
      warning->barier_left = world->barrierLeft;
      warning->barier_right = world->barrierRight;
    }

  for (const Ref<SceneObject>& o : hideForRun)
    SetActiveIfAlive(o, false);
  SetActiveIfAlive(showForRun, true);
  // The run controller takes the car from the garage, the configurator places it
  // and switches the world on, the run starter opens the interface next frame.
  SetActiveIfAlive(runController, true);
  SetActiveIfAlive(startGame, true);
  SetActiveIfAlive(gameStart, true);
}

}  // namespace tv
