// A simple driver for demos and measurements (--autopilot): it works the same
// on-screen inputs a player would. On a road with traffic it drives like a careful
// player: it holds a cruising speed, keeps a safe gap to the car ahead and, when held
// up, moves to a neighbour lane of its direction only once that lane is clear ahead
// and behind (a signalling car counts as in the lane it is heading for). On a road
// with one lane each way it overtakes on the oncoming side only on a stretch long
// enough for the whole pass. In a walled lot without traffic it laps a circle inside
// the walls and stops short of anything standing in its way. Whenever the car is off the
// road, tipped over, in the air too long or stuck, it puts the car back on a free
// lane (or on its circle), the way a player would use the reset, so a run of any
// length keeps driving. Like a player it first closes whatever pop-up stands over
// the run (the first-run hint on a fresh store).
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "tools/TrafficView.h"

namespace tv {

class Collider;
class CreateTraffic;
class Physics;
class RigidBody;
class SceneObject;
struct QueryFilter;

class Autopilot : public Component {
 public:
  void Update() override;
  void FixedUpdate() override;

  float cruiseSpeed = 140;              // km/h, above the traffic so it overtakes
  std::vector<float> laneX{0.0f};       // m, world x of the lanes it may use; the traffic's forward lanes once found
  float lookAhead = 40;                 // m of a lane that must be free where it is put back
  float aimTime = 1.2f;                 // s: it aims at its lane this far ahead (at least 10 m)
  float headingGain = 2.0f;             // steering per radian of heading error
  float yawDamping = 0.4f;              // steering taken off per radian/s of turning
  float lapSpeed = 60;                  // km/h on the circle of a lot
  float lapWallMargin = 14;             // m between the circle and the nearest wall
  int lane = 0;                         // index into laneX
  int laneChanges = 0;                  // for reports
  int recoveries = 0;                   // times it put the car back
  int overtaken() const { return view_.overtaken(); }  // traffic cars of its direction it went past
  // A line to follow instead of the lanes (a race track's road): the point `ahead` metres
  // along the line from the place nearest to `position`; false while there is no line.
  std::function<bool(Vector3 position, float ahead, Vector3& point)> followLine;
  float bendSpeed = 40;                 // km/h: never slower than half this in a followed line's bends

 private:
  enum class Course { Unknown, Lanes, Lap };

  bool FollowLine(SceneObject& car, float speed);
  // The speed (m/s along the road) it wants among the traffic; changes lane when held up.
  float DriveInTraffic(float x, float z, float speed);
  // The highest speed at which it can keep a safe gap to `lead`.
  float FollowSpeed(const LaneGap& lead) const;
  bool SafeToEnter(float x, float front, float back, float speed) const;
  // Overtaking `lead` on the oncoming lane: whether to start, and the speed while at it.
  bool CanPass(const LaneGap& lead, float front, float speed) const;
  float Pass(float x, float front, float back, float speed);
  bool LaneFree(Physics& physics, float x, Vector3 position, const QueryFilter& filter, float ahead);
  void FindCourse(Physics* physics, Vector3 position, const QueryFilter& filter);
  // Whether the car needs putting back, from what it did this step.
  bool NeedsRecovery(SceneObject& car, const RigidBody& body, bool grounded, float dt);
  void Recover(Physics* physics, RigidBody& body, Vector3 position, const QueryFilter& filter);
  void Place(RigidBody& body, Vector3 at, float heading, float speed);
  void Slide(Physics& physics, RigidBody& body, Vector3 position, const QueryFilter& filter);
  float LapSteer(Vector3 position, float heading) const;

  Course course_ = Course::Unknown;
  bool sliding_ = false;  // being carried forward over a queue
  bool passing_ = false;  // overtaking on the oncoming lane
  int passingSlot_ = -1;  // the car it overtakes
  float oncomingX_ = INFINITY;  // the oncoming lane beside its own, if any
  float sinceStart_ = 0;
  float sinceChange_ = 0;
  bool haveRoadY_ = false;
  float roadY_ = 0;                      // the body's height when it stood on the road
  float laneLo_ = 0, laneHi_ = 0;        // x span of every traffic lane, both directions
  Vector3 lapCentre_;
  float lapRadius_ = 0, lapReach_ = 0;   // the circle; beyond lapReach_ from the centre is outside the lot
  float stuckFor_ = 0, airborneFor_ = 0, tippedFor_ = 0, offRoadFor_ = 0, turnedFor_ = 0, blockedRecoveryFor_ = 0;
  std::vector<CreateTraffic*> spawners_;  // the traffic it drives in
  TrafficView view_;
  std::vector<Collider*> scratch_;  // overlap results, kept to avoid allocating each step
};

}  // namespace tv
