// The car on the garage stage: built from its template, stood on the stage floor and
// dressed as an exhibit (rear lamps at half, pinned in place, silent, its own camera,
// hands and dashboard off) until the run start takes it over. The parts other folders
// reach for go into the player's car slot.
#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tv {

class Engine;
class Scene;
struct MenuCars;

// The parts of the car on show that the garage and the cameras switch.
struct StageCarParts {
  Ref<SceneObject> gameCarCamera, hands, character, dashboard;
};

// The car of entry from its template "PlayerCars/<name>", at the template's own place;
// null (with an error) when there is none.
SceneObject* BuildStageCar(Engine& engine, Scene& scene, const MenuCars& entry, std::string_view who);
// Takes a car off the stage, and its skid marks (which live outside its tree) with it.
void RemoveStageCar(Scene& scene, SceneObject& car);
// Stands car on the stage floor (its lowest point on the floor, lifted by a third of
// the front suspension travel so it settles onto its springs), dresses it for show,
// fills the player's car slot and switches it on. No stage leaves it where it is.
StageCarParts StandOnStage(SceneObject& car, SceneObject* stage, std::string_view who);

}  // namespace tv
