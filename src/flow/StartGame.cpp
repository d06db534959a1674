/*
 * Prepares a run when its object is switched on. OnEnable takes the car from the shared slot and
 * its place from the garage, wakes the car's parts, then passes it through ConfigureCar,
 * SetTimeOfDay and ActivateWorld. That order counts: the drift branch of ActivateWorld overrides
 * aids that ConfigureCar has just set, and the world wakes only after the car and clock are ready.
 */
#include "flow/StartGame.h"

#include <string>

#include "cameras/CarBackCameraCorrector.h"
#include "car/MobileCarController.h"
#include "car/SetSensitivity.h"
#include "car/dashboard/DashBoard.h"
#include "car/dashboard/EngineSoundBridge.h"
#include "environment/GameTime.h"
#include "flow/GameController.h"
#include "flow/RunCarHookup.h"
#include "garage/carselector.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/StoredRange.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SoundController.h"
#include "roads/tracks.h"
#include "run/PlayerCarSlot.h"
#include "run/SettingKeys.h"
#include "scoring/selectedgamecar.h"

namespace tv {

// Range leaves out its upper bound. The results fall into two bands, 0 to 131.25 and 337.5 to
// 656.25, with nothing between; n = 20, for example, gives 375.
float RandomRaceTimeOfDay(Random& random) {
  const int r = random.Range(0, 3);
  const int n = r == 0 ? random.Range(0, 8) : random.Range(18, 36);
  return 18.75f * static_cast<float>(n);
}

namespace {

// An index into a list of `count`; outside it, the first entry with one warning per value.
int ListIndex(const SettingsStore& store, const char* key, size_t count) {
  // The list must not be empty, or the upper limit becomes -1; both callers check this first.
  return GetChoiceInRange(store, key, 0, 0, static_cast<int32_t>(count) - 1, 0);
}

}  // namespace

void StartGame::OnEnable() {
  engine().time().targetFrameRate = TargetFrameRate(prefs());

  carselector* garage = carsSelector ? carsSelector->GetComponent<carselector>() : nullptr;
  // Falls back to the garage's static instance when the scene reference is unset or carries no
  // garage.
  if (!garage) garage = carselector::obj.get();
  const PlayerCarSlot& slot = PlayerCarSlot::Get();
  if (!garage || !slot.car) {
    Log::Error("run start: the garage has not created the player's car; nothing to configure", name());
    return;
  }
  car = slot.car;
  dashboard = slot.dashboard;
  // Done while the car may still be inactive, so the run controller already holds its references
  // when the car's components wake.
  if (selectedgamecar::obj) HookUpRunCar(*selectedgamecar::obj, slot, prefs());

  car->SetActive(true);
  if (garage->CarsParent) car->transform().SetParent(&garage->CarsParent->transform());
  SetActiveIfAlive(slot.gameCarCamera, true);
  SetActiveIfAlive(dashboard, true);
  if (auto* body = car->GetComponent<RigidBody>()) body->constraints(Constraints::None);
  if (auto* listener = car->GetComponent<AudioListener>()) listener->enabled(true);
  if (auto* sound = car->GetComponentInChildren<vehicle::SoundController>(true)) sound->enabled(true);
  if (auto* corrector = car->GetComponentInChildren<CarBackCameraCorrector>(true)) corrector->enabled(true);
  // The synthesised engine sound stays off on the silent stage and starts with the run.
  if (auto* engineSound = car->GetComponentInChildren<EngineSoundBridge>(true)) engineSound->gameObject().SetActive(true);
  // Set after the reparenting above, so that the change of parent cannot alter the final place.
  car->transform().position(garage->initialPosition);

  const GameMode mode = ReadGameMode(prefs());
  ConfigureCar(*car, mode);
  SetTimeOfDay(mode);
  ActivateWorld(*car, mode);
}

void StartGame::ConfigureCar(SceneObject& c, GameMode /*mode*/) {
  auto* touch = c.GetComponentInChildren<MobileCarController>(true);
  // A stored 1 means switched off for these three aids; any other value leaves them on.
  const bool abs = Read(prefs(), setting::Abs) != 1, esp = Read(prefs(), setting::Esp) != 1,
             tcs = Read(prefs(), setting::Tcs) != 1;
  for (vehicle::CarController* controller : c.GetComponentsInChildren<vehicle::CarController>(true)) {
    controller->ABS = abs;
    controller->ESP = esp;
    controller->TCS = tcs;
  }
  if (auto* sensitivity = c.GetComponentInChildren<SetSensitivity>(true)) sensitivity->Apply();
  const int controls = Read(prefs(), setting::Controls);
  if (touch) {
    // Tilt steering gets neither input smoothing nor steering assistance.
    touch->touchControl = touch->smoothInput = touch->steerAssistance = controls == 0;
    touch->touchThrottleControl = Read(prefs(), setting::SliderThrottle) == 0;
  }

  auto* drivetrain = c.GetComponentInChildren<vehicle::Drivetrain>(true);
  auto* dash = dashboard ? dashboard->GetComponentInChildren<DashBoard>(true) : nullptr;
  // Manual gears need both transmission 1 and controls 1. With controls 0 the gearbox stays
  // automatic even if manual is stored.
  const bool manual = Read(prefs(), setting::Transmission) == 1 && controls == 1;
  if (drivetrain) drivetrain->automatic = !manual;
  if (dash) {
    dash->speedoMeterType = manual ? DashBoard::SpeedoMeterType::Wheel : DashBoard::SpeedoMeterType::RigidBody;
    dash->RPMsmooth = !manual;
  }

  // "wheeldrive" counts rear, all, front; the drivetrain counts rear, front, all.
  const int wheeldrive = Read(prefs(), setting::WheelDrive);
  if (drivetrain) {
    // Indexed by the stored value, which must be 0 to 2: a stored 1 (all) becomes 2 and a stored 2
    // (front) becomes 1.
    static constexpr int kTransmission[3] = {0, 2, 1};
    drivetrain->transmission = kTransmission[wheeldrive];
    // Called after the field is set, so the drivetrain takes up the new layout.
    drivetrain->ApplyTransmission();
  }

  if (auto* assistant = c.GetComponentInChildren<vehicle::ArcadeAssistant>(true))
    assistant->enabled(Read(prefs(), setting::Difficulty) == 1);
}

void StartGame::SetTimeOfDay(GameMode mode) {
  // The race track draws a fresh time on each start and ignores the stored one, which the other
  // modes use.
  const float timeOfDay =
      mode == GameMode::RaceTrack ? RandomRaceTimeOfDay(random()) : Read(prefs(), setting::TimeOfDay);
  GameTime* clock = timeManager ? timeManager->GetComponent<GameTime>() : nullptr;
  if (!clock) clock = GameTime::obj.get();
  if (clock) clock->_timeOfDay = timeOfDay;
  // The static copy is written even when no clock object is found.
  GameTime::timeOfDay = timeOfDay;
}

// Picks one world by mode and switches it on. An empty list leaves no world, which ends in a
// warning rather than a stop.
void StartGame::ActivateWorld(SceneObject& c, GameMode mode) {
  Ref<SceneObject> world;
  if (mode == GameMode::Traffic) {
    tracks* list = trackSelector ? trackSelector->GetComponent<tracks>() : nullptr;
    if (list && !list->track.empty()) {
      track = list->track[static_cast<size_t>(ListIndex(prefs(), setting::Track.name, list->track.size()))].trackGO;
      world = track;
    }
  } else if (mode == GameMode::RaceTrack) {
    world = testtrackCreator;
  } else {
    // Drift runs turn ESP and TCS off whatever the player stored, while ABS keeps its setting.
    if (auto* dynamics = c.GetComponentInChildren<vehicle::CarDynamics>(true)) dynamics->dampAbsRoadVelo = 25;
    for (vehicle::CarController* controller : c.GetComponentsInChildren<vehicle::CarController>(true)) {
      controller->ESP = false;
      controller->TCS = false;
    }
    if (!driftTrack.empty())
      world = driftTrack[static_cast<size_t>(ListIndex(prefs(), setting::DriftTrack.name, driftTrack.size()))];
  }
  if (world)
    world->SetActive(true);
  else
    Log::Warning(std::string("run start: no world for the ") + GameModeName(mode) + " mode", name());
}

}  // namespace tv
