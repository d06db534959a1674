#include "tools/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "car/MobileCarController.h"
#include "flow/Popups.h"
#include "platform/base/math/Quaternion.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/RunLinks.h"
#include "traffic/CreateTraffic.h"

namespace tv {

namespace {

constexpr float kPi = 3.14159265f;
// How long each trouble may last before the car is put back, in seconds.
constexpr float kStuckTime = 1.0f;    // moving forward slower than kStuckSpeed
constexpr float kStuckSpeed = 2;      // m/s
constexpr float kAirborneTime = 2;    // no wheel on the ground
constexpr float kTippedTime = 1.5f;   // on its side or roof
constexpr float kTurnedTime = 0.5f;   // facing more than 60 degrees away from the road
constexpr float kOffRoadTime = 1;     // beyond the outermost lane, below the road, outside the lot
constexpr float kLaneMargin = 3.5f;   // m beyond the outermost lane's centre that still counts as road
constexpr float kOncomingMargin = 3;  // m beyond its own outermost lanes, towards the other direction
constexpr float kBlockedWait = 2;     // s to wait for a lane free far ahead before taking one with room for the car
constexpr float kSlideStep = 3;      // m per physics step when carried over a queue
constexpr float kSlideHeight = 5;    // m above the road: over a bus, inside the road's triggers
constexpr float kRestartSpeed = 12;   // m/s it is given when put back, so it gets going at once
// Driving in traffic like a careful player: the car's size with a margin, the gaps it keeps.
constexpr float kHalfWidth = 1.2f;    // m
constexpr float kHalfLength = 2.4f;   // m
constexpr float kSight = 250;         // m it looks along a lane
constexpr float kMinGap = 6;          // m to the car ahead when both stand
constexpr float kHeadway = 1.2f;      // s of the lead's speed added to that gap
constexpr float kEasyBraking = 2.5f;  // m/s² it plans with, well below what the brakes give
constexpr float kFirmBraking = 6;     // m/s² for stopping short of something in a lot
constexpr float kRearTime = 3.5f;     // s a faster car behind must be from closing the gap when it pulls in
constexpr float kSettleTime = 1.5f;   // s in a lane before the next change
constexpr float kNeighbourLanes = 5;  // m: lanes closer than this are next to each other
// Passing on the oncoming side of a road with one lane each way.
constexpr float kPassLength = 60;      // m of its own lane it needs free beyond the passed car
constexpr float kPassAcceleration = 1;  // m/s² it counts on while passing (the cars are no racers)
constexpr float kPassClearance = 60;   // m between it and an oncoming car when it is back in
constexpr float kOncomingGuess = 20;   // m/s an oncoming car is taken to drive at the least
constexpr float kAbortTime = 2.5f;     // s to an oncoming car below which a pass is given up
// The course is looked for once the run had this long to put its world in place.
constexpr float kCourseDelay = 0.5f;

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

}  // namespace

bool Autopilot::LaneFree(Physics& physics, float x, Vector3 position, const QueryFilter& filter, float ahead) {
  // From a car length behind to `ahead` in front, on the whole lane width.
  const Vector3 centre{x, position.y + 0.8f, position.z + ahead * 0.5f - 4};
  scratch_.clear();
  physics.OverlapBox(centre, {1.6f, 1.0f, ahead * 0.5f + 4}, scratch_, Quaternion::identity(), filter);
  for (Collider* c : scratch_)
    if (c->gameObject().CompareTag("Car")) return false;
  return true;
}

// Steers for a point on the line a little ahead (pure pursuit), holds a speed at which
// every bend within braking distance can be taken, and puts the car back on the line,
// facing along it, when it is stuck.
bool Autopilot::FollowLine(SceneObject& car, float speed) {
  const Transform& t = car.transform();
  const Vector3 position = t.position(), forward = t.forward();
  const float mps = speed / 3.6f;
  const float ahead = std::fmax(6.0f, mps * 0.6f);
  Vector3 near, target;
  if (!followLine(position, 0, near) || !followLine(position, ahead, target)) return false;
  MobileCarController* controls = car.GetComponentInChildren<MobileCarController>();
  if (!controls) return true;
  controls->touchControl = true;
  controls->touchThrottleControl = true;

  stuckFor_ = speed < 5 ? stuckFor_ + time().deltaTime() : 0;
  if (stuckFor_ > 3) {
    stuckFor_ = 0;
    if (auto* body = car.GetComponent<RigidBody>()) {
      Vector3 along = target - near;
      along.y = 0;
      body->velocity(Vector3::zero());
      body->angularVelocity(Vector3::zero());
      if (along.magnitude() > 1e-3f) body->rotation(Quaternion::LookRotation(along.normalized()));
      body->position(near + Vector3{0, 1.0f, 0});
    }
    ++recoveries;
    return true;
  }

  // Pure pursuit on a 2.6 m wheelbase, full lock taken as 0.6 rad.
  const Vector3 d = target - position;
  const float alpha = std::atan2(forward.x * d.z - forward.z * d.x, forward.x * d.x + forward.z * d.z);  // + left
  const float wheel = std::atan(2 * 2.6f * std::sin(alpha) / ahead);
  controls->steer = std::fmax(-1.0f, std::fmin(1.0f, -wheel / 0.6f));

  // The slowest speed that the bends ahead allow, given 4 m/s² of braking to reach it.
  constexpr float kLateral = 4.0f, kBraking = 4.0f, kStep = 6.0f;
  const float reach = mps * mps / (2 * kBraking) + 30;
  float wanted = cruiseSpeed / 3.6f;
  Vector3 p0 = near, p1;
  if (!followLine(position, kStep, p1)) return true;
  for (float s = 2 * kStep; s <= reach; s += kStep) {
    Vector3 p2;
    if (!followLine(position, s, p2)) break;
    const float a = Vector3::Distance(p0, p1), b = Vector3::Distance(p1, p2), c = Vector3::Distance(p0, p2);
    const float cross = std::fabs((p1.x - p0.x) * (p2.z - p0.z) - (p1.z - p0.z) * (p2.x - p0.x));
    if (cross > 1e-4f) {
      const float radius = a * b * c / (2 * cross);
      const float bendMps = std::fmax(bendSpeed / 3.6f * 0.5f, std::sqrt(kLateral * radius));
      wanted = std::fmin(wanted, std::sqrt(bendMps * bendMps + 2 * kBraking * std::fmax(0.0f, s - 2 * kStep)));
    }
    p0 = p1;
    p1 = p2;
  }
  const float wantedKmh = wanted * 3.6f;
  controls->throttlengui = speed < wantedKmh;
  controls->brakengui = speed > wantedKmh + 8;
  controls->handbrakengui = false;
  return true;
}

float Autopilot::FollowSpeed(const LaneGap& lead) const {
  const float cruise = cruiseSpeed / 3.6f;
  if (!lead.found) return cruise;
  // An oncoming car or one that stands is met as a standing obstacle.
  const float theirs = std::max(0.0f, lead.speed);
  const float keep = kMinGap + kHeadway * theirs;
  if (lead.gap <= keep) return std::max(0.0f, theirs - (keep - lead.gap) * 0.5f);
  // The speed from which easy braking brings it to theirs by the time the gap is down to `keep`.
  return std::min(cruise, std::sqrt(theirs * theirs + 2 * kEasyBraking * (lead.gap - keep)));
}

bool Autopilot::SafeToEnter(float x, float front, float back, float speed) const {
  // Room ahead to go on at this speed without hard braking...
  if (FollowSpeed(view_.Ahead(x, kHalfWidth, front, kSight)) < speed - 1) return false;
  // ...and no car behind that would run into it: a faster one gets a few seconds' room.
  const LaneGap rear = view_.Behind(x, kHalfWidth, back, kSight);
  return !rear.found || rear.gap >= kMinGap + std::max(0.0f, rear.speed - speed) * kRearTime;
}

float Autopilot::DriveInTraffic(float x, float z, float speed) {
  const float front = z + kHalfLength, back = z - kHalfLength;
  view_.See(spawners_, back, front);
  const float own = laneX[static_cast<size_t>(lane)];
  if (passing_) return Pass(x, front, back, speed);
  // Whatever is ahead where the car is now and where it is heading.
  const LaneGap lead = view_.Ahead(own, kHalfWidth, front, kSight);
  const float wanted = std::min(FollowSpeed(view_.Ahead(x, kHalfWidth, front, kSight)), FollowSpeed(lead));
  // Held up by a slower car, settled in its lane: a neighbour lane that lets it go
  // faster, if pulling into it is safe.
  const bool settled = std::fabs(x - own) < 0.6f && sinceChange_ > kSettleTime;
  if (!settled || wanted > cruiseSpeed / 3.6f - 2) return wanted;
  int best = -1;
  float bestSpeed = wanted + 2;
  bool neighbour = false;
  for (int next = 0; next < static_cast<int>(laneX.size()); ++next) {
    const float nx = laneX[static_cast<size_t>(next)];
    if (next == lane || std::fabs(nx - own) > kNeighbourLanes) continue;
    neighbour = true;
    const float there = FollowSpeed(view_.Ahead(nx, kHalfWidth, front, kSight));
    if (there <= bestSpeed || !SafeToEnter(nx, front, back, speed)) continue;
    best = next;
    bestSpeed = there;
  }
  if (best >= 0) {
    lane = best;
    sinceChange_ = 0;
    ++laneChanges;
  } else if (!neighbour && std::isfinite(oncomingX_) && lead.found && lead.gap < 40 && CanPass(lead, front, speed)) {
    // One lane each way: overtake on the oncoming side, as a player would on a clear stretch.
    passing_ = true;
    passingSlot_ = lead.slot;
    sinceChange_ = 0;
    ++laneChanges;
  }
  return wanted;
}

bool Autopilot::CanPass(const LaneGap& lead, float front, float speed) const {
  const float own = laneX[static_cast<size_t>(lane)];
  const float theirs = std::max(0.0f, lead.speed);
  if (cruiseSpeed / 3.6f - theirs < 5) return false;
  // Room to pull in again beyond the car it passes, at a gap it would keep.
  const LaneGap next = view_.Ahead(own, kHalfWidth, lead.end + 1.5f, kSight);
  if (next.found && next.gap < kPassLength) return false;
  // The time to get past from its speed now, and the road it and an oncoming car
  // cover meanwhile.
  const float relative = (lead.end - front) + 2 * kHalfLength + kMinGap + kHeadway * theirs;
  const float ahead = speed - theirs;
  const float passTime = (-ahead + std::sqrt(ahead * ahead + 2 * kPassAcceleration * relative)) / kPassAcceleration;
  const float travelled = speed * passTime + 0.5f * kPassAcceleration * passTime * passTime;
  const LaneGap oncoming = view_.Ahead(oncomingX_, kHalfWidth, front, 3 * kSight);
  const float theyCover = std::max(kOncomingGuess, -oncoming.speed) * passTime;
  return !oncoming.found || oncoming.gap > travelled + theyCover + kPassClearance;
}

float Autopilot::Pass(float x, float front, float back, float speed) {
  const float own = laneX[static_cast<size_t>(lane)];
  // Back in once it is clear of the passed car with a gap to what comes next; the
  // usual following then sets its speed.
  const LaneGap rear = view_.Behind(own, kHalfWidth, back, kSight);
  const LaneGap lead = view_.Ahead(own, kHalfWidth, front, kSight);
  const bool rearClear = !rear.found || rear.gap >= kMinGap + std::max(0.0f, rear.speed - speed) * kRearTime;
  const bool roomAhead = !lead.found || lead.gap >= kMinGap + kHeadway * std::max(0.0f, lead.speed);
  const SeenCar* passed = view_.Find(passingSlot_);
  const bool past = !passed || passed->front < back;
  if (sinceChange_ > kSettleTime && past && rearClear && roomAhead) {
    passing_ = false;
    sinceChange_ = 0;
    return speed;
  }
  // An oncoming car nearer than planned: give up and drop back behind.
  const LaneGap oncoming = view_.Ahead(oncomingX_, kHalfWidth, front, 3 * kSight);
  if (oncoming.found && oncoming.gap < (speed - oncoming.speed) * kAbortTime + kPassClearance * 0.5f) {
    passing_ = false;
    sinceChange_ = 0;
    return std::min(FollowSpeed(view_.Ahead(x, kHalfWidth, front, kSight)), speed - 5);
  }
  return cruiseSpeed / 3.6f;
}

void Autopilot::FindCourse(Physics* physics, Vector3 position, const QueryFilter& filter) {
  // The forward lanes of the traffic the car drives in.
  for (CreateTraffic* t : scene().FindObjectsOfType<CreateTraffic>()) {
    std::vector<float> forward;
    float lo = INFINITY, hi = -INFINITY;
    for (const Lanes& l : t->lanes) {
      if (!l.backward) forward.push_back(l.positionX);
      lo = std::min(lo, l.positionX);
      hi = std::max(hi, l.positionX);
    }
    if (forward.empty()) continue;
    laneX = forward;
    // The oncoming lane next to its own, where it may overtake on a narrow road.
    for (const Lanes& l : t->lanes)
      if (l.backward && (!std::isfinite(oncomingX_) || std::fabs(l.positionX - forward[0]) < std::fabs(oncomingX_ - forward[0])))
        oncomingX_ = l.positionX;
    // The lane it stands in: pulling across at the start is what a player would not do.
    lane = static_cast<int>(std::min_element(laneX.begin(), laneX.end(),
                                             [&](float a, float b) { return std::fabs(a - position.x) < std::fabs(b - position.x); }) -
                            laneX.begin());
    spawners_.push_back(t);
    laneLo_ = lo;
    laneHi_ = hi;
    course_ = Course::Lanes;
    return;
  }
  if (sinceStart_ < kCourseDelay || !physics) return;
  // No traffic: walls all round make a lot to lap. The rays start a little above the
  // body's origin, below the top of a low wall; anything that moves (a cone) is no wall.
  float reach[4];
  const Vector3 dirs[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  const Vector3 from = position + Vector3{0, 0.1f, 0};
  for (int i = 0; i < 4; ++i) {
    reach[i] = INFINITY;
    for (const CastHit& hit : physics->RaycastAll(from, dirs[i], 1000, filter))
      if (!hit.rigidbody || hit.rigidbody->isKinematic()) reach[i] = std::min(reach[i], hit.distance);
  }
  if (std::all_of(std::begin(reach), std::end(reach), [](float r) { return std::isfinite(r); })) {
    lapCentre_ = {position.x + (reach[2] - reach[3]) * 0.5f, position.y, position.z + (reach[0] - reach[1]) * 0.5f};
    const float halfX = (reach[2] + reach[3]) * 0.5f, halfZ = (reach[0] + reach[1]) * 0.5f;
    lapRadius_ = std::max(5.0f, std::min(halfX, halfZ) - lapWallMargin);
    lapReach_ = std::max(halfX, halfZ) * 1.5f;
    course_ = Course::Lap;
  } else {
    // Neither: keep to the line it started on.
    laneX = {position.x};
    laneLo_ = laneHi_ = position.x;
    course_ = Course::Lanes;
  }
}

bool Autopilot::NeedsRecovery(SceneObject& car, const RigidBody& body, bool grounded, float dt) {
  const Vector3 p = car.transform().position();
  const Vector3 v = body.velocity();
  if (grounded && !haveRoadY_ && car.transform().up().y > 0.9f) {
    haveRoadY_ = true;
    roadY_ = p.y;
  }
  bool offRoad = haveRoadY_ && p.y < roadY_ - 2;
  float progress = v.z;
  if (course_ == Course::Lanes) {
    offRoad = offRoad || p.x < laneLo_ - kLaneMargin || p.x > laneHi_ + kLaneMargin;
    // Over on the oncoming side, where it meets traffic head-on.
    const auto [first, last] = std::minmax_element(laneX.begin(), laneX.end());
    if (!passing_) offRoad = offRoad || p.x < *first - kOncomingMargin || p.x > *last + kOncomingMargin;
  } else {
    const Vector3 r = p - lapCentre_;
    offRoad = offRoad || std::sqrt(r.x * r.x + r.z * r.z) > lapReach_;
    progress = std::sqrt(v.x * v.x + v.z * v.z);
  }
  auto track = [dt](float& timer, bool on) { timer = on ? timer + dt : 0; };
  track(stuckFor_, progress < kStuckSpeed);
  track(airborneFor_, !grounded);
  track(tippedFor_, car.transform().up().y < 0.3f);
  // Spun round: on a road it will not find its way back along +z by itself.
  const Vector3 f = car.transform().forward();
  track(turnedFor_, course_ == Course::Lanes && f.z < 0.5f);
  track(offRoadFor_, offRoad);
  return stuckFor_ > kStuckTime || airborneFor_ > kAirborneTime || tippedFor_ > kTippedTime ||
         offRoadFor_ > kOffRoadTime || turnedFor_ > kTurnedTime;
}

void Autopilot::Place(RigidBody& body, Vector3 at, float heading, float speed) {
  const Quaternion rotation = Quaternion::Euler(0, heading * 180 / kPi, 0);
  body.angularVelocity(Vector3::zero());
  body.rotation(rotation);
  body.position(at);
  body.velocity(rotation * Vector3{0, 0, speed});
  stuckFor_ = airborneFor_ = tippedFor_ = offRoadFor_ = turnedFor_ = blockedRecoveryFor_ = 0;
  ++recoveries;
}

void Autopilot::Recover(Physics* physics, RigidBody& body, Vector3 position, const QueryFilter& filter) {
  // Where it rests on the road: dropped from higher it spends a while in the air.
  const float y = (haveRoadY_ ? roadY_ : position.y) + 0.05f;
  if (course_ == Course::Lap) {
    const Vector3 r = position - lapCentre_;
    const float angle = std::atan2(r.x, r.z);
    const Vector3 at = lapCentre_ + Vector3{std::sin(angle), 0, std::cos(angle)} * lapRadius_;
    // Along the circle, the way it laps (angle decreasing: clockwise seen from above).
    Place(body, {at.x, y, at.z}, WrapAngle(angle - kPi / 2), kRestartSpeed * 0.6f);
    return;
  }
  // A free lane beside where it is. Never further along: the road ahead is laid by
  // triggers the car has to pass through, and a jump would skip them.
  const int n = static_cast<int>(laneX.size());
  const float clearance = blockedRecoveryFor_ > kBlockedWait ? 4.0f : lookAhead;  // waited enough: room for the car will do
  if (physics)
    for (int k = 0; k < n; ++k) {
      const int candidate = (lane + k) % n;
      const Vector3 at{laneX[static_cast<size_t>(candidate)], y, position.z};
      if (!LaneFree(*physics, at.x, at, filter, clearance)) continue;
      lane = candidate;
      Place(body, at, 0, kRestartSpeed);
      return;
    }
  blockedRecoveryFor_ += time().deltaTime();
  if (!physics) {
    Place(body, {laneX[static_cast<size_t>(lane)], y, position.z}, 0, kRestartSpeed);
  } else if (blockedRecoveryFor_ > 2 * kBlockedWait) {
    // Boxed in by a queue that waits for the car itself: lift it over the queue and
    // carry it forward until there is room.
    sliding_ = true;
  }
}

void Autopilot::Slide(Physics& physics, RigidBody& body, Vector3 position, const QueryFilter& filter) {
  // Steps shorter than the car, so it passes through every road trigger on the way.
  const float y = haveRoadY_ ? roadY_ : position.y;
  const float z = position.z + kSlideStep;
  const int n = static_cast<int>(laneX.size());
  for (int k = 0; k < n; ++k) {
    const int candidate = (lane + k) % n;
    const Vector3 at{laneX[static_cast<size_t>(candidate)], y + 0.05f, z};
    if (!LaneFree(physics, at.x, {at.x, y, z}, filter, 15)) continue;
    lane = candidate;
    sliding_ = false;
    Place(body, at, 0, kRestartSpeed);
    return;
  }
  body.angularVelocity(Vector3::zero());
  body.velocity(Vector3::zero());
  body.rotation(Quaternion::identity());
  body.position({laneX[static_cast<size_t>(lane)], y + kSlideHeight, z});
}

void Autopilot::Update() {
  if (!RunLinks::Started()) return;
  for (PopupPanel* popup : scene().FindObjectsOfType<PopupPanel>()) popup->Close();
}

float Autopilot::LapSteer(Vector3 position, float heading) const {
  // Aim at a point a little further round the circle.
  const Vector3 r = position - lapCentre_;
  const float angle = std::atan2(r.x, r.z) - 12.0f / lapRadius_;
  const Vector3 target = lapCentre_ + Vector3{std::sin(angle), 0, std::cos(angle)} * lapRadius_;
  const float wanted = std::atan2(target.x - position.x, target.z - position.z);
  return WrapAngle(wanted - heading) * headingGain;
}

void Autopilot::FixedUpdate() {
  const Ref<SceneObject> player = RunLinks::SelectedCar();
  if (!player) return;
  if (followLine && FollowLine(*player, RunLinks::PlayerSpeed())) return;
  SceneObject& car = *player;
  MobileCarController* controls = car.GetComponentInChildren<MobileCarController>();
  RigidBody* body = car.GetComponent<RigidBody>();
  if (!controls || !body) return;
  controls->touchControl = true;
  controls->touchThrottleControl = true;
  const vehicle::Drivetrain* drivetrain = car.GetComponentInChildren<vehicle::Drivetrain>();
  const float speed = body->velocity().magnitude() * 3.6f;  // km/h over the ground, not of the wheels
  const bool grounded = !drivetrain || drivetrain->OnGround();
  const float dt = time().deltaTime();
  sinceStart_ += dt;
  sinceChange_ += dt;

  const Transform& t = car.transform();
  const Vector3 position = t.position();
  const Vector3 forward = t.forward();
  QueryFilter filter;
  filter.layerMask = ~(Layers::Mask(Layers::ColliderForTC) | Layers::Mask(Layers::PlayerCar));
  filter.ignoreBody = body;
  Physics* physics = engine().service<Physics>();
  if (course_ == Course::Unknown) FindCourse(physics, position, filter);
  if (course_ == Course::Unknown || laneX.empty()) return;

  if (sliding_ && physics) {
    Slide(*physics, *body, position, filter);
    return;
  }
  if (NeedsRecovery(car, *body, grounded, dt)) {
    Recover(physics, *body, position, filter);
    return;
  }

  const float heading = std::atan2(forward.x, forward.z);  // 0 along +z, positive turning right
  if (course_ == Course::Lap) {
    // Something low in the way (the boxes by the start): stop short of it, as a
    // player would; once it stands it is put back on its circle.
    CastHit hit;
    QueryFilter solid = filter;
    solid.triggers = QueryTriggers::Ignore;
    // Cones and the like move out of the way; only what stands is stopped for.
    const float stopping = speed / 3.6f * speed / 3.6f / (2 * kFirmBraking);
    const bool blocked = physics &&
                         physics->BoxCast(position + Vector3{0, 0.6f, 0}, {1.1f, 0.3f, 0.1f}, forward, hit, t.rotation(),
                                          kHalfLength + stopping + 3, solid) &&
                         (!hit.rigidbody || hit.rigidbody->isKinematic());
    controls->steer = std::clamp(LapSteer(position, heading), -1.0f, 1.0f);
    controls->throttlengui = !blocked && speed < lapSpeed;
    controls->brakengui = blocked || speed > lapSpeed + 10;
    controls->handbrakengui = false;
    return;
  }

  const float wanted = physics ? DriveInTraffic(position.x, position.z, body->velocity().z) : cruiseSpeed / 3.6f;
  const float along = body->velocity().z;
  const float lateralError = (passing_ ? oncomingX_ : laneX[static_cast<size_t>(lane)]) - position.x;
  // Less lock the faster it goes: full lock at motorway speed spins the car.
  const float lock = std::clamp(1 - speed / 180, 0.2f, 1.0f);
  // Aim at the lane a speed-dependent distance ahead, and damp the turn by the yaw
  // rate: a fixed gain on the lane error alone weaves ever wider at motorway speed.
  const float aimAt = std::max(10.0f, std::fabs(along) * aimTime);
  const float wantedHeading = std::atan2(lateralError, aimAt);
  const float yawRate = body->angularVelocity().y;
  controls->steer = std::clamp((wantedHeading - heading) * headingGain - yawRate * yawDamping, -lock, lock);
  controls->throttlengui = along < wanted - 0.3f;
  controls->brakengui = along > wanted + 1.0f;
  controls->handbrakengui = false;
}

}  // namespace tv
