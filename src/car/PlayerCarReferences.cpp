/*
 * Keeps a static reference to the car that woke last and builds that car's driver figure. Awake
 * publishes the car and makes the figure at once if the hands are already set; otherwise
 * CreateCharacter has to be called after the parts are filled in. The figure takes its IK targets,
 * hints and steering wheel from the car's own hands component.
 */
#include "car/PlayerCarReferences.h"

#include "car/driver/hands.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

namespace tv {

TV_REGISTER_STATICS(PlayerCarReferences, [] { PlayerCarReferences::obj = {}; });

void PlayerCarReferences::Awake() {
  obj = this;
  // A car built switched on wakes before its parts are set; its template calls
  // CreateCharacter once they are.
  if (hands) CreateCharacter();
}

void PlayerCarReferences::CreateCharacter() {
  // The old figure goes before any check, so a call that returns early below leaves the car
  // without a driver.
  if (character) {
    scene().Destroy(*character);
    character.reset();
  }
  const tv::hands* source = this->hands ? this->hands->GetComponent<tv::hands>() : nullptr;
  if (!source) return;
  // Without a spawn position the figure becomes a sibling of the hands object.
  Transform* parent = characterSpawnPosition ? &characterSpawnPosition->transform() : this->hands->transform().parent();
  SceneObject* figure = Resources::Of(engine()).Instantiate("CharacterDriver", scene(), parent);
  if (!figure) return;  // the template is missing (the resources say so)
  character = figure;
  for (tv::hands* h : figure->GetComponentsInChildren<tv::hands>(true)) {
    h->leftIkTarget = source->leftIkTarget;
    h->leftIkTarget2 = source->leftIkTarget2;
    h->leftIkTarget3 = source->leftIkTarget3;
    h->leftIkTarget4 = source->leftIkTarget4;
    h->leftIkTarget5 = source->leftIkTarget5;
    h->rightIkTarget = source->rightIkTarget;
    h->rightIkTarget2 = source->rightIkTarget2;
    h->rightIkTarget3 = source->rightIkTarget3;
    h->rightIkTarget4 = source->rightIkTarget4;
    h->rightIkTarget5 = source->rightIkTarget5;
    h->hintLeft = source->hintLeft;
    h->hintRight = source->hintRight;
    h->steeringWheel = source->steeringWheel;
    h->steeringWheelForwardCorrector = source->steeringWheelForwardCorrector;
    h->leftFootTargetCharacter = source->leftFootTargetCharacter;
    h->rightFootTargetCharacter = source->rightFootTargetCharacter;
    h->handsLength = source->handsLength;
    h->characterMode = true;
  }
  // Activated after the copy, so components that first wake here already find their targets.
  figure->SetActive(true);
}

}  // namespace tv
