#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>

#include "platform/physics/Physics.h"

namespace tv::detail {

World::World(Physics& owner) : dispatcher(&config), filter(owner) {
  dynamics = std::make_unique<DynamicsWorld>(owner, &dispatcher, &broadphase, &solver, &config);
  dynamics->getPairCache()->setOverlapFilterCallback(&filter);
  // Contacts are kept even for pairs whose points we strip (triggers, ignored layers).
  dynamics->getDispatchInfo().m_allowedCcdPenetration = 0.0f;
}

World::~World() {
  // Anything still in the world belongs to components that outlived us; drop it.
  for (int i = dynamics->getNumConstraints() - 1; i >= 0; --i) dynamics->removeConstraint(dynamics->getConstraint(i));
  btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
  for (int i = objects.size() - 1; i >= 0; --i) dynamics->removeCollisionObject(objects[i]);
  dynamics.reset();
}

namespace {
Vector3 UsableExtents(Vector3 h) { return {std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)}; }
float BoxMargin(Vector3 h) { return std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))); }
}  // namespace

std::unique_ptr<btBoxShape> MakeBox(Vector3 h) {
  h = UsableExtents(h);
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  box->setMargin(BoxMargin(h));
  return box;
}

QueryBox::QueryBox(Vector3 h) : shape(ToBt(UsableExtents(h))) { shape.setMargin(BoxMargin(UsableExtents(h))); }

}  // namespace tv::detail
