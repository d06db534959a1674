#include "scene/cars/PlayerCarParts.h"

#include "car/BoundCarController.h"
#include "car/PlayerCarReferences.h"
#include "car/SetSensitivity.h"
#include "car/dashboard/EngineSoundBridge.h"
#include "car/dashboard/TyreSoundBridge.h"
#include "flow/GraphicsDependents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/enginesound/TyreSoundVoice.h"
#include "roads/DistanceToObject.h"

namespace tv::scene {

void AddPlayerCarParts(Scene& s, SceneObject& car) {
  // After the touch controller: the first one steps the car, the rest add to it.
  car.AddComponent<BoundCarController>();
  car.AddComponent<SetSensitivity>();
  car.AddComponent<DistanceToObject>();  // the run hands it the world's barrier materials

  SceneObject& engine = s.CreateObject("EngineSound", &car.transform(), false);
  engine.AddComponent<EngineSoundBridge>();
  s.CreateObject("EngineVoice", &engine.transform()).AddComponent<EngineSoundVoice>();
  // The tyres have a voice of their own, so a gear change dips the engine and not the road.
  SceneObject& tyres = s.CreateObject("TyreSound", &car.transform());
  tyres.AddComponent<TyreSoundVoice>();
  tyres.AddComponent<TyreSoundBridge>();

  if (auto* refs = car.GetComponent<PlayerCarReferences>(); refs && refs->gameCarCamera)
    refs->gameCarCamera->AddComponent<EffectController>();
}

}  // namespace tv::scene
