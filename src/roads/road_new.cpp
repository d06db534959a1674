#include "roads/road_new.h"

#include "platform/physics/Collider.h"

namespace tv {

void road_new::OnTriggerEnter(Collider& other) {
  // The move waits for Update so it never happens inside the physics step's events.
  if (other.gameObject().CompareTag(CollideTag)) action = true;
}

void road_new::Update() {
  if (!action) return;
  if (ModuleChangeZ) {
    Transform& t = ModuleChangeZ->transform();
    Vector3 p = t.position();
    zPosition = p.z + zPositionAdd;
    t.position({p.x, p.y, zPosition});
  }
  for (auto& o : activate)
    if (o) o->SetActive(true);
  for (auto& o : deactivate)
    if (o) o->SetActive(false);
  action = false;
  gameObject().SetActive(false);
}

}  // namespace tv
