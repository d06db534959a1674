// One traffic slot: drives its lane at its own speed, keeps its distance to what is
// ahead, now and then signals and changes to a neighbour lane, blinks its hazard
// lights when nearly stopped, and respawns with a fresh random car once it falls
// too far behind or runs too far ahead of the player. Physics acts on the car only
// within 15 units of the player's z (or after a crash); elsewhere its body is
// kinematic and frozen and the slot is simply moved.
//
// The spawner fills the fields marked "spawner" before the slot's first frame.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "roads/ObjectTemplate.h"
#include "traffic/ElementsCar.h"

namespace tv {

class ColorRandom;
class TrafficLods;

class trafic : public Component {
 public:
  bool startChangeLane = false;  // scene: skip the target-lane check; cleared when a change completes
  float z = 0;                   // slot's local z along the lane
  float distanceforward = 0;     // spawner: world units ahead of the player where it respawns
  float distanceback = 0;        // spawner: world units behind likewise
  float speed = 0;               // spawner: cruising speed, world units/s (speed factor applied)
  float turnLeftSpeed = 0;       // spawner: cruising speed after a change to the left
  float turnRightSpeed = 0;      // spawner: likewise to the right
  float currentspeed = 0;        // world units/s now; starts at 0
  int currentcar = 0;            // index of the variant shown
  Ref<SceneObject> currentTrafficCarObject;  // the car shown, a child of the slot
  Ref<SceneObject> player;       // spawner, and the run's car before the first frame
  bool crash = false;            // hit; holds until the next respawn
  bool reverse = false;          // spawner: drives toward −z
  std::vector<Ref<SceneObject>> wheels;   // the variant's spinning wheels
  std::vector<TemplatePtr> carprefab;     // scene: the car variants
  Ref<BoxCollider> currentPresenceCollider;  // the variant's presence box
  Ref<BoxCollider> trafficCollider;          // the variant's body box
  std::vector<Vector3> carsInitialPositions;    // each variant's local position
  std::vector<Vector3> carsInitialEulerAngles;  // each variant's local Euler angles, degrees
  Ref<ColorRandom> script;        // the variant's paint chooser, if any
  Ref<TrafficLods> trafficLods;   // the variant's detail switch
  float x = 0;                    // slot's local x now
  float xDefault = 0;             // x of its own lane
  float turnLeftX = 0, turnRightX = 0;        // spawner: x of the neighbour lanes
  bool canTurnLeft = false, canTurnRight = false;  // spawner: lane changes allowed
  bool turnLeft = false, turnRight = false;        // a change under way (signalling or moving)
  bool turnedLeft = false, turnedRight = false;    // a change completed
  bool hazardLightOn = false;     // both indicators blink: nearly stopped
  float delayTimeToBlinkTurnLight = 0.3f;  // s, half period of the blink; default 0.3
  float timeToBlinkTurnLight = 0;          // s since the last blink step
  float distanceForAdjanceLane = 300;      // world units to the player under which it decides; default 300
  int probability = 30;                    // changes lanes with chance 1 in this; default 30, >= 1
  Ref<SceneObject> turnSignalLeft, turnSignalRight, stopSignals;  // flare-mode lights
  Ref<RigidBody> carRigidBody;             // the variant's body
  int delaySecondsAdjanceLane = 2;         // s of signalling before moving across; default 2
  float seconds = 0;                       // s signalled in this change
  float raycastLength = 20;                // world units: height and length of the downward sweeps; default 20
  bool turnSignalsOn = false;              // blink phase: the next step lights the indicators
  bool isAdjanceLane = false;              // changed (or gave up) since the last respawn
  bool isBraking = false;                  // something ahead in the last look-ahead
  bool isCheckRandom = false;              // scene default false: this respawn's decision is made
  bool isCancellChangeLane = false;        // moving back after a cancelled change
  bool flaresMode = false, propertyBlockMode = false;  // copied from the variant
  PropertyBlock emissionOnPropertyBlock;   // "_Emission" = 1
  PropertyBlock emissionOffPropertyBlock;  // "_Emission" = 0
  std::vector<LightsRenderer> lightsRenderer;  // property-block mode

  // Upper bound of free-spot steps before the search gives up (a road packed solid).
  static constexpr int kMaxPlaceSteps = 400;

  void Crash() { crash = true; }
  void CheckIfIsPlace(bool forward);

  void Start() override;
  void Update() override;

  // Counters for tests and the run report.
  int respawnCount() const { return respawns_; }
  int laneChangesCompleted() const { return laneChanges_; }

 private:
  void CreateNewTrafficCar();
  void Respawn();
  void SetPropertyBlock(const PropertyBlock& block, std::string_view lightName);
  void TurnSignalsLeftOn() { SetLight(kLeft, true); }
  void TurnSignalsLeftOff() { SetLight(kLeft, false); }
  void TurnSignalsLeftFlick() { SetLight(kLeft, turnSignalsOn); }
  void TurnSignalsRightOn() { SetLight(kRight, true); }
  void TurnSignalsRightOff() { SetLight(kRight, false); }
  void TurnSignalsRightFlick() { SetLight(kRight, turnSignalsOn); }
  void StopSignalOn() { SetLight(kStop, true); }
  void StopSignalOff() { SetLight(kStop, false); }
  void TryTurnLeft();
  void TryTurnRight();
  void RigidBodyActivate();
  void RigidBodyDeActivate();

  enum LightId { kLeft, kRight, kStop };
  void SetLight(LightId id, bool on);
  // What is ahead within the look-ahead, and how far; something the look-ahead
  // starts inside (a car stopped right in front) is at distance 0.
  bool LookAhead(float& distance);
  bool TargetLaneTaken(float laneX);
  // A cast hit that is traffic or the player, and not this car's own presence box.
  bool Counts(const Collider* hit) const;
  void ChangeLane(bool left, float dt);

  // Last state written to each light: -1 unknown, 0 off, 1 on; writes only on a change.
  std::array<int, 3> lightState_{-1, -1, -1};
  int respawns_ = 0;
  int laneChanges_ = 0;
  std::vector<Collider*> startsInside_;  // kept between frames: the look-ahead runs every frame
};

}  // namespace tv
