/*
 * Takes a snapshot of the traffic cars from the spawners' slots and answers lane questions from
 * it. Find, Ahead and Behind read only what the last See left, so See has to run first in each
 * step. The snapshot is rebuilt on every call, while one record per slot lasts between calls and
 * lets a car be counted as overtaken once per pass.
 */
#include "tools/TrafficView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "traffic/CreateTraffic.h"
#include "traffic/trafic.h"

namespace tv {

void TrafficView::See(const std::vector<CreateTraffic*>& spawners, float myBack, float myFront) {
  cars_.clear();
  size_t index = 0;
  for (const CreateTraffic* spawner : spawners)
    for (const Ref<trafic>& slot : spawner->slots()) {
      const trafic* t = slot.get();
      // The index advances for empty slots too, so a slot keeps its record as long as the spawners
      // come in the same order.
      if (index >= passed_.size()) passed_.push_back({});
      Passing& was = passed_[index];
      const int slotIndex = static_cast<int>(index++);
      if (!t || !t->currentTrafficCarObject || !t->trafficCollider) continue;
      const Bounds b = t->trafficCollider->bounds();
      SeenCar c;
      c.slot = slotIndex;
      c.x = b.center.x;
      c.halfWidth = b.extents.x;
      c.back = b.center.z - b.extents.z;
      c.front = b.center.z + b.extents.z;
      // A crashed car goes where the physics takes it; the others at their slot's speed.
      const RigidBody* body = t->carRigidBody.get();
      // Speeds are signed along +z, so a reversed slot at 20 gives -20 and never counts as
      // overtaken.
      c.speed = body && !body->isKinematic() && t->crash ? body->velocity().z
                                                          : (t->reverse ? -t->currentspeed : t->currentspeed);
      if (t->turnLeft || t->turnRight) {
        c.signalling = true;
        c.toX = t->turnLeft ? t->turnLeftX : t->turnRightX;
      }
      cars_.push_back(c);
      // A car of its own direction that was ahead and is now behind has been overtaken;
      // one put back elsewhere on the road starts afresh.
      if (t->respawnCount() != was.respawns) was = {t->respawnCount(), false};
      if (c.back > myFront) was.ahead = true;
      // Both tests need the whole car clear of ours; while the two overlap in z the flag stays as
      // it was.
      if (c.front < myBack) {
        if (was.ahead && c.speed > 0) ++overtaken_;
        was.ahead = false;
      }
    }
}

const SeenCar* TrafficView::Find(int slot) const {
  for (const SeenCar& c : cars_)
    if (c.slot == slot) return &c;
  return nullptr;
}

bool TrafficView::InStrip(const SeenCar& c, float x, float halfWidth) const {
  const float reach = c.halfWidth + halfWidth;
  // A signalling car blocks both its present strip and its target one.
  return std::fabs(c.x - x) < reach || (c.signalling && std::fabs(c.toX - x) < reach);
}

LaneGap TrafficView::Ahead(float x, float halfWidth, float front, float reach) const {
  LaneGap best;
  for (const SeenCar& c : cars_) {
    // With front at 100, a car spanning 96 to 99.5 still counts, at gap 0.
    if (c.front < front - 1 || !InStrip(c, x, halfWidth)) continue;  // behind, or beside but not in the way
    const float gap = std::max(0.0f, c.back - front);
    if (gap > reach || (best.found && gap >= best.gap)) continue;
    best = {true, gap, c.speed, c.front, c.slot};
  }
  return best;
}

LaneGap TrafficView::Behind(float x, float halfWidth, float back, float reach) const {
  LaneGap best;
  for (const SeenCar& c : cars_) {
    if (c.back > back + 1 || !InStrip(c, x, halfWidth)) continue;
    const float gap = std::max(0.0f, back - c.front);
    if (gap > reach || (best.found && gap >= best.gap)) continue;
    best = {true, gap, c.speed, c.back, c.slot};
  }
  return best;
}

}  // namespace tv
