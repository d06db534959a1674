/*
 * Builds a car from its template, stands it on the garage stage as an exhibit and takes it away
 * again. A car goes through BuildStageCar, then StandOnStage, then RemoveStageCar; between the
 * first two the garage applies paint, wheels and suspension. StandOnStage returns the parts it
 * found and puts the same ones in PlayerCarSlot, which the caller has to clear when the car goes.
 */
#include "garage/StageCar.h"

#include <string>

#include "cameras/CarBackCameraCorrector.h"
#include "car/PlayerCarReferences.h"
#include "car/lights/BrakeLights.h"
#include "garage/MenuCars.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Resources.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "run/PlayerCarSlot.h"

namespace tv {

SceneObject* BuildStageCar(Engine& engine, Scene& scene, const MenuCars& entry, std::string_view who) {
  SceneObject* car = Resources::Of(engine).Instantiate("PlayerCars/" + entry.gameCarResourcesName, scene);
  if (!car)
    Log::Error("garage: car " + std::to_string(entry.carID) + " has no template 'PlayerCars/" +
                   entry.gameCarResourcesName + "'",
               who);
  return car;
}

void RemoveStageCar(Scene& scene, SceneObject& car) {
  // Destroyed before the car, because the reference to the marks is reached through the car's
  // CarDynamics.
  if (auto* dyn = car.GetComponent<vehicle::CarDynamics>(); dyn && dyn->skidmarks) scene.Destroy(*dyn->skidmarks);
  scene.Destroy(car);
}

StageCarParts StandOnStage(SceneObject& car, SceneObject* stage, std::string_view who) {
  Transform& t = car.transform();
  auto* refs = car.GetComponent<PlayerCarReferences>();
  if (stage) {
    auto* axles = car.GetComponent<vehicle::Axles>();
    const Vector3 g = stage->transform().position();
    const float bottom = refs && refs->bottomPoint ? refs->bottomPoint->transform().localPosition().y : 0.0f;
    const float travel = axles ? axles->wheel(0).suspensionTravel : 0.0f;
    // With the floor at 0, the lowest point at -0.5 and a travel of 0.3, the car's origin goes to
    // 0.6. A missing bottom point or Axles counts as 0.
    t.position({g.x, g.y - bottom + travel / 3, g.z});
    // Parented with its world position kept, so the height just worked out stands.
    t.SetParent(&stage->transform(), true);
  }
  // The rear lamps glow at half on the stage.
  if (auto* rear = car.GetComponent<BrakeLights>()) rear->BrakeLightTurnOff(true);
  StageCarParts parts;
  if (refs)
    parts = {refs->gameCarCamera, refs->hands, refs->characterSpawnPosition, refs->dashboard};
  else
    Log::Warning("garage: car '" + car.name() + "' has no PlayerCarReferences", who);
  // Without PlayerCarReferences the parts are empty, and the slot is given empty references too.
  PlayerCarSlot::Fill(car, parts.gameCarCamera, parts.hands, parts.character, parts.dashboard);
  SetActiveIfAlive(parts.hands, false);
  SetActiveIfAlive(parts.character, true);
  SetActiveIfAlive(parts.gameCarCamera, false);
  SetActiveIfAlive(parts.dashboard, false);
  // It may settle on its springs, but neither roll off nor slide.
  if (auto* body = car.GetComponent<RigidBody>())
    body->constraints(Constraints::FreezePositionX | Constraints::FreezePositionZ);
  // The stage is silent and uses the garage's own camera.
  if (auto* listener = car.GetComponentInChildren<AudioListener>(true)) listener->enabled(false);
  if (auto* corrector = car.GetComponentInChildren<CarBackCameraCorrector>(true)) corrector->enabled(false);
  if (auto* sound = car.GetComponent<vehicle::SoundController>()) sound->enabled(false);
  // Switched on last, after its listener, camera corrector and sound have been disabled.
  car.SetActive(true);
  return parts;
}

}  // namespace tv
