/*
 * Runs one traffic slot, which carries a randomly chosen car along z and replaces it when it gets
 * too far from the player. Start records the variants' poses, makes the first car and finds it a
 * free place; Update then does lights, lane changes, movement, respawning and braking in a fixed
 * order. The fields x, z and currentspeed are the real state: the slot's transform is rewritten
 * from x and z each frame, so moving the transform alone has no lasting effect.
 */
#include "traffic/trafic.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "run/RunLinks.h"
#include "traffic/ColorRandom.h"
#include "traffic/TrafficLods.h"
#include "traffic/TrafficStep.h"

namespace tv {

namespace {
constexpr uint32_t kTrafficMask = Layers::Mask(Layers::ColliderForTC) | Layers::Mask(Layers::PlayerCar);
// Indexed by LightId, so the order must match that enum. The spelling must match what
// LightsRenderer::IndexFor knows, since an unknown name yields material slot 0.
constexpr std::string_view kLightNames[3] = {"turnLeft", "turnRight", "stopLifgt"};

// The layer mask narrows the casts, but a hit counts only when its object also has one of these
// two tags.
bool IsTrafficOrPlayer(const Collider* c) {
  if (!c) return false;
  const SceneObject& o = c->gameObject();
  return o.CompareTag(Tags::TrafficPresence) || o.CompareTag(Tags::Player);
}
}  // namespace

void trafic::Start() {
  const Vector3 local = transform().localPosition();
  z = local.z;
  x = xDefault = local.x;
  if (Ref<SceneObject> c = RunLinks::SelectedCar()) player = c;
  // Both lists keep the indices of carprefab, so an empty variant still takes an entry; otherwise
  // currentcar would pick another variant's pose.
  carsInitialPositions.clear();
  carsInitialEulerAngles.clear();
  for (const auto& t : carprefab) {
    carsInitialPositions.push_back(t ? t->localPosition : Vector3::zero());
    carsInitialEulerAngles.push_back(t ? t->localEulerAngles : Vector3::zero());
  }
  CreateNewTrafficCar();
  // A forward car searches toward −z and an oncoming one toward +z, so each is moved back against
  // its own direction of travel.
  CheckIfIsPlace(!reverse);
  emissionOnPropertyBlock.SetInt("_Emission", 1);
  emissionOffPropertyBlock.SetInt("_Emission", 0);
}

void trafic::CreateNewTrafficCar() {
  if (currentTrafficCarObject) {
    currentTrafficCarObject->SetActive(false);
    scene().Destroy(*currentTrafficCarObject);
    currentTrafficCarObject.reset();
  }
  // −1 is neither on nor off, so the first SetLight for the new car gets through. A state
  // remembered from the old car could suppress it.
  lightState_ = {-1, -1, -1};
  if (carprefab.empty()) {
    Log::Error("traffic slot: no car variants", name());
    return;
  }
  // The upper bound is exclusive, so the result is a valid index.
  currentcar = random().Range(0, static_cast<int>(carprefab.size()));
  const auto i = static_cast<size_t>(currentcar);
  if (!carprefab[i]) {
    Log::Error("traffic slot: empty car variant " + std::to_string(currentcar), name());
    return;
  }
  // Created inactive so that its recorded pose is in place before it is switched on.
  SceneObject& car = InstantiateInactive(*carprefab[i], scene(), transform().position(), transform().rotation(),
                                         &transform());
  car.transform().SetLocalPositionAndRotation(carsInitialPositions[i], Quaternion::Euler(carsInitialEulerAngles[i]));
  car.SetActive(true);
  currentTrafficCarObject = car;

  script = car.GetComponent<ColorRandom>();
  if (script) script->action = true;
  trafficLods = car.GetComponent<TrafficLods>();
  carRigidBody = car.GetComponent<RigidBody>();
  const ElementsCar* elements = car.GetComponent<ElementsCar>();
  // Either flag being true implies that elements is not null, which the dereferences below rely
  // on.
  flaresMode = elements && elements->flaresMode;
  propertyBlockMode = elements && elements->propertyBlockMode;
  turnSignalLeft = flaresMode ? elements->turnSignalLeft : nullptr;
  turnSignalRight = flaresMode ? elements->turnSignalRight : nullptr;
  stopSignals = flaresMode ? elements->stopSignals : nullptr;
  wheels = elements ? elements->rotatableWheels : std::vector<Ref<SceneObject>>{};
  lightsRenderer = propertyBlockMode ? elements->lightsRenderer : std::vector<LightsRenderer>{};
  currentPresenceCollider = elements && elements->presenceCollider
                                ? elements->presenceCollider->gameObject().GetComponent<BoxCollider>()
                                : nullptr;
  trafficCollider = car.GetComponent<BoxCollider>();
  if (!currentPresenceCollider) Log::Error("traffic car variant has no presence box", car.name());
}

// Shifts z until a downward box sweep at the car's place meets no other traffic and no player.
// Each shift is the length of its own presence box, toward −z when `forward` is true. For example,
// from z = 100 with a box 5 long, hits at 100 and 95 lead to 90. After kMaxPlaceSteps shifts the
// spot is taken even if blocked, so the loop ends on a full road. Without a car or a presence box,
// z stays as it is.
void trafic::CheckIfIsPlace(bool forward) {
  BoxCollider* presence = currentPresenceCollider.get();
  if (!presence || !currentTrafficCarObject) return;
  Physics& physics = Physics::Of(*this);
  for (int step = 0;; ++step) {
    // Its own box must be out of the world while the sweep looks for others.
    presence->enabled(true);
    const Vector3 s = presence->bounds().size();
    presence->enabled(false);
    Vector3 local = transform().localPosition();
    transform().localPosition({local.x, local.y, z});
    // Slots moved by hand this frame must be where the sweep looks.
    physics.SyncTransforms();
    const Vector3 p = currentTrafficCarObject->transform().position();
    CastHit hit;
    const bool blocked = physics.BoxCast({p.x, p.y + raycastLength, p.z}, {0.5f * s.x, s.y, s.z}, Vector3::down(), hit,
                                         transform().rotation(), raycastLength,
                                         {.layerMask = kTrafficMask, .triggers = QueryTriggers::Collide}) &&
                         IsTrafficOrPlayer(hit.collider);
    if (!blocked) break;
    if (step >= kMaxPlaceSteps) {
      Log::Warning("traffic slot: no free spot found, placing anyway", name());
      break;
    }
    z += forward ? -s.z : s.z;
  }
  Vector3 local = transform().localPosition();
  transform().localPosition({local.x, local.y, z});
  // Back in the world, so that the sweeps of other slots find this car.
  presence->enabled(true);
}

// The own presence box has to be left out, or the car would take itself for an obstacle.
bool trafic::Counts(const Collider* hit) const {
  return IsTrafficOrPlayer(hit) && hit != currentPresenceCollider.get();
}

// Looks for traffic or the player within kLookAhead of the car's front, using a sphere as wide as
// the body's bounds. Returns false and leaves `distance` untouched when there is none.
bool trafic::LookAhead(float& distance) {
  BoxCollider* body = trafficCollider.get();
  if (!body) return false;
  const Vector3 fwd = transform().forward();
  const Bounds b = body->bounds();
  // Starts at the front face of the body box: a box 4 long at scale 1 puts the origin 2 ahead of
  // its centre. An oncoming slot is turned by 180 degrees, so its forward is −z.
  const Vector3 origin = b.center + fwd * (body->size().z * 0.5f * body->transform().localScale().z);
  const float radius = 0.5f * b.size().x;
  const QueryFilter filter{
      .layerMask = kTrafficMask, .triggers = QueryTriggers::Collide, .ignoreCollider = currentPresenceCollider.get()};
  CastHit hit;
  const bool cast =
      Physics::Of(*this).SphereCast(origin, radius, fwd, hit, TrafficStep::kLookAhead, filter, &startsInside_);
  // A cast does not see what it starts in: without this a car that has come up
  // against the player's (a cut-in, a car stopped after a crash) would drive on into it.
  for (const Collider* c : startsInside_)
    if (Counts(c)) {
      distance = 0;
      return true;
    }
  if (!cast || !Counts(hit.collider)) return false;
  distance = hit.distance;
  return true;
}

// The same sweep as in CheckIfIsPlace, but over the other lane at the car's present z, with the
// own box ignored instead of switched off. Without a car or a presence box the lane counts as
// free.
bool trafic::TargetLaneTaken(float laneX) {
  BoxCollider* presence = currentPresenceCollider.get();
  if (!presence || !currentTrafficCarObject) return false;
  const Vector3 s = presence->bounds().size();
  const Vector3 p = currentTrafficCarObject->transform().position();
  CastHit hit;
  return Physics::Of(*this).BoxCast({laneX, p.y + raycastLength, p.z}, {0.5f * s.x, s.y, s.z}, Vector3::down(), hit,
                                    transform().rotation(), raycastLength,
                                    {.layerMask = kTrafficMask,
                                     .triggers = QueryTriggers::Collide,
                                     .ignoreCollider = presence}) &&
         Counts(hit.collider);
}

void trafic::Update() {
  const float dt = time().deltaTime();
  SceneObject* car = currentTrafficCarObject.get();
  SceneObject* playerCar = player.get();

  // 1-3: indicators.
  if (turnRight || turnLeft || hazardLightOn || crash) timeToBlinkTurnLight += dt;
  if (timeToBlinkTurnLight >= delayTimeToBlinkTurnLight) {
    if (turnLeft || hazardLightOn || crash) TurnSignalsLeftFlick();
    if (turnRight || hazardLightOn || crash) TurnSignalsRightFlick();
    timeToBlinkTurnLight = 0;
    turnSignalsOn = !turnSignalsOn;
  }
  if (!turnLeft && !hazardLightOn && !crash) TurnSignalsLeftOff();
  if (!turnRight && !hazardLightOn && !crash) TurnSignalsRightOff();

  // 4-5: hazard and brake lights.
  if (!crash) hazardLightOn = TrafficStep::Hazard(currentspeed, speed);
  // isBraking still holds the result of the previous frame's look-ahead, because step 11 comes
  // later.
  if (isBraking)
    StopSignalOn();
  else
    StopSignalOff();

  // 6: the one lane-change decision of this respawn.
  if (!isAdjanceLane && !isCheckRandom && car && playerCar &&
      Vector3::Distance(playerCar->transform().position(), car->transform().position()) < distanceForAdjanceLane) {
    // Set before the draw, so a draw that fails uses up the decision as well.
    isCheckRandom = true;
    // `probability` is the number of outcomes, not a chance: with 4 the draw gives 0 to 3, and the
    // car changes lane one time in four. A larger value means fewer changes.
    if (random().Range(0, probability) == 0) {
      if (canTurnLeft && canTurnRight) {
        if (random().Range(0, 2) == 0)
          TryTurnLeft();
        else
          TryTurnRight();
      } else if (canTurnLeft) {
        TryTurnLeft();
      } else if (canTurnRight) {
        TryTurnRight();
      }
    }
  }

  // 7: drive.
  if (!crash) z += reverse ? -dt * currentspeed : dt * currentspeed;
  // x and currentspeed are updated further down, so a sideways step or a change of speed shows on
  // the next frame.
  transform().localPosition({x, 0, z});

  if (car && playerCar) {
    const float playerZ = playerCar->transform().position().z;
    // 8: physics only near the player.
    const float carZ = car->transform().position().z;
    // With the player at z = 200 the physics runs from 185 to 215. A crashed car keeps it at any
    // distance, so that it can go on tumbling.
    if ((carZ < playerZ - 15 || carZ > playerZ + 15) && !crash)
      RigidBodyDeActivate();
    else
      RigidBodyActivate();

    // 9: fallen behind: back on the road ahead.
    if (car->transform().position().z < playerZ - distanceback - 50) {
      isAdjanceLane = false;
      isCheckRandom = false;
      x = xDefault;
      // With both distances at 500, a car more than 550 behind returns 500 ahead. The extra 50
      // keeps it clear of the opposite limit, and the search for a free spot then steps toward the
      // player, away from that limit.
      z = playerCar->transform().localPosition().z + distanceforward;
      Respawn();
      CheckIfIsPlace(true);
    }
    // 10: run ahead: back on the road behind; the lane-change decision stays.
    car = currentTrafficCarObject.get();
    // Respawn replaces the car, so the pointer was fetched again just above; it may now be null.
    if (car && car->transform().position().z > playerZ + distanceforward + 50) {
      isAdjanceLane = false;
      x = xDefault;
      z = playerCar->transform().localPosition().z - distanceback;
      Respawn();
      CheckIfIsPlace(false);
    }
  }

  // 11: look-ahead.
  isBraking = false;
  float d = 0;
  if (LookAhead(d)) {
    isBraking = true;
    // With speed 20 and an obstacle 7.5 ahead, the limit is 7.5 − 20 × 0.1 = 5.5: a faster car
    // brakes and a slower one holds its speed. The brake lights come on in both cases.
    if (TrafficStep::ShouldBrake(currentspeed, d, speed)) currentspeed = TrafficStep::Brake(currentspeed, dt, speed);
  } else {
    // After a completed lane change the car aims for the cruising speed of its new lane.
    const float target = turnedLeft ? turnLeftSpeed : turnedRight ? turnRightSpeed : speed;
    currentspeed = TrafficStep::SpeedUp(currentspeed, dt, target);
  }

  // 12: wheels.
  const float wheelTurn = dt * currentspeed * TrafficStep::kWheelDegrees;
  for (const auto& w : wheels)
    if (w) w->transform().Rotate({wheelTurn, 0, 0}, true);

  // 13-14: lane changes.
  if (turnLeft && canTurnLeft) ChangeLane(true, dt);
  if (turnRight && canTurnRight) ChangeLane(false, dt);

  // 15: back to the own lane after a cancelled change.
  if (isCancellChangeLane) {
    // At speed 20 and dt 0.02 the step is 0.04. The way back ends once x reaches or crosses
    // xDefault, and x is not snapped, so it may rest up to one step off.
    const float step = dt * currentspeed / TrafficStep::kLaneChangeDivisor;
    if (x > xDefault) {
      x -= step;
      if (x <= xDefault) isCancellChangeLane = false;
    } else {
      x += step;
      if (x >= xDefault) isCancellChangeLane = false;
    }
  }

  // 16: a crashed car rolls to a stop.
  if (crash) currentspeed = TrafficStep::CrashSlow(currentspeed, dt, speed);

  // 17: detail.
  if (trafficLods && playerCar && currentTrafficCarObject)
    trafficLods->distance =
        Vector3::Distance(playerCar->transform().position(), currentTrafficCarObject->transform().position());
}

// Runs each frame while a turn is wanted. It lets the indicator blink for delaySecondsAdjanceLane,
// then slides x toward the neighbour lane. While startChangeLane is false the target lane is
// checked before each step, so a change can still be cancelled halfway.
void trafic::ChangeLane(bool left, float dt) {
  seconds += dt;
  if (seconds < static_cast<float>(delaySecondsAdjanceLane)) return;
  const float targetX = left ? turnLeftX : turnRightX;
  bool cancelled = false;
  if (!startChangeLane && TargetLaneTaken(targetX)) {
    (left ? turnLeft : turnRight) = false;
    isAdjanceLane = true;
    TurnSignalsLeftOff();
    TurnSignalsRightOff();
    isCancellChangeLane = true;
    cancelled = true;
  }
  // Left is −x for a forward car and +x for an oncoming one; right mirrors it.
  const float step = dt * currentspeed / TrafficStep::kLaneChangeDivisor;
  const bool towardMinusX = left != reverse;
  x += towardMinusX ? -step : step;
  // The step above was taken even on the frame of the cancel; Update then starts the way back in
  // the same frame with a step of equal size.
  if (cancelled) return;
  // Tests for passing the target as well as meeting it, because a step rarely lands exactly on it.
  const bool reached = towardMinusX ? x <= targetX : x >= targetX;
  if (!reached) return;
  startChangeLane = false;
  TurnSignalsLeftOff();
  TurnSignalsRightOff();
  (left ? turnLeft : turnRight) = false;
  (left ? turnedLeft : turnedRight) = true;
  // Together with isCheckRandom this keeps the car from deciding on another change until it
  // respawns.
  isAdjanceLane = true;
  ++laneChanges_;
}

// Clears the crash and lane-change state and swaps the car. The caller sets x and z first and
// calls CheckIfIsPlace afterwards, since the new car may overlap another. currentspeed is kept, so
// the new car goes on at the old one's pace.
void trafic::Respawn() {
  crash = false;
  RigidBodyDeActivate();
  TurnSignalsLeftOff();
  TurnSignalsRightOff();
  seconds = 0;
  isCancellChangeLane = false;
  turnedLeft = false;
  turnedRight = false;
  CreateNewTrafficCar();
  ++respawns_;
}

// Does nothing while a turn to either side is pending, so the two never run together.
void trafic::TryTurnLeft() {
  if (canTurnLeft && !turnLeft && !turnRight) turnLeft = true;
}

void trafic::TryTurnRight() {
  if (canTurnRight && !turnLeft && !turnRight) turnRight = true;
}

// Gives the car to the physics. Until a crash, its x and its turn about y stay frozen so that
// contacts can't push it out of its lane; a crash lifts all freezes.
void trafic::RigidBodyActivate() {
  RigidBody* rb = carRigidBody.get();
  if (!rb) return;
  // Written only when different: each write makes the world rebuild the body.
  const uint32_t constraints = crash ? Constraints::None : Constraints::FreezePositionX | Constraints::FreezeRotationY;
  if (rb->isKinematic()) {
    rb->isKinematic(false);
    // The slot carries the car along its lane; a velocity left from the kinematic
    // steps would move it a second time, and it would run ahead of its slot.
    if (!crash) rb->velocity(Vector3::zero());
  }
  if (!rb->useGravity()) rb->useGravity(true);
  rb->interpolation(Interpolation::Interpolate);
  if (rb->constraints() != constraints) rb->constraints(constraints);
}

// Takes the car out of the physics. The pose is reset only on the switch from dynamic to
// kinematic, so the repeated calls of a distant car cost little.
void trafic::RigidBodyDeActivate() {
  RigidBody* rb = carRigidBody.get();
  if (!rb) return;
  if (!rb->isKinematic()) {
    rb->isKinematic(true);
    // Back to its place on the slot, wherever the physics took it meanwhile.
    if (currentTrafficCarObject && static_cast<size_t>(currentcar) < carsInitialPositions.size())
      currentTrafficCarObject->transform().SetLocalPositionAndRotation(
          carsInitialPositions[static_cast<size_t>(currentcar)],
          Quaternion::Euler(carsInitialEulerAngles[static_cast<size_t>(currentcar)]));
  }
  if (rb->useGravity()) rb->useGravity(false);
  if (rb->constraints() != Constraints::FreezeAll) rb->constraints(Constraints::FreezeAll);
  rb->interpolation(Interpolation::None);
}

// Update asks for the brake light every frame, so a request that matches the remembered state ends
// at once. A variant may use both modes, and then both are switched.
void trafic::SetLight(LightId id, bool on) {
  int& state = lightState_[static_cast<size_t>(id)];
  if (state == (on ? 1 : 0)) return;
  state = on ? 1 : 0;
  if (flaresMode) {
    const Ref<SceneObject>& o = id == kLeft ? turnSignalLeft : id == kRight ? turnSignalRight : stopSignals;
    if (o) o->SetActive(on);
  }
  if (propertyBlockMode) SetPropertyBlock(on ? emissionOnPropertyBlock : emissionOffPropertyBlock, kLightNames[id]);
}

void trafic::SetPropertyBlock(const PropertyBlock& block, std::string_view lightName) {
  for (const LightsRenderer& lr : lightsRenderer)
    if (lr.lightsRenderer) lr.lightsRenderer->SetPropertyBlock(block, lr.IndexFor(lightName));
}

}  // namespace tv
