/*
 * Picks random road variants on request and moves the next piece ahead when a tagged object enters
 * a trigger. The trigger sets enable on the piece's chooser, whose next Update shows a variant and
 * sets enable on that variant's own chooser; both choosers clear their flag after choosing.
 */
#include "roads/LeapfrogRoad.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace tv {

void ShowOneOf(const std::vector<Ref<SceneObject>>& objects, int index) {
  for (const auto& o : objects)
    if (o) o->SetActive(false);
  if (index < 0 || index >= static_cast<int>(objects.size())) return;
  if (const auto& o = objects[static_cast<size_t>(index)]) o->SetActive(true);
}

void ModuleLogic::Update() {
  if (!enable) return;
  // The member random hides the generator of the same name, hence the qualified call.
  random = Component::random().Range(0, static_cast<int>(objects.size()));
  ShowOneOf(objects, random);
  enable = false;
}

void RoadPrefabLogic::Update() {
  if (!enable) return;
  random = Component::random().Range(0, static_cast<int>(objects.size()));
  ShowOneOf(objects, random);
  // Cleared first, so an empty pick cannot re-enable the previous variant's chooser.
  ml.reset();
  if (random < static_cast<int>(objects.size()))
    if (const auto& chosen = objects[static_cast<size_t>(random)]) ml = chosen->GetComponent<ModuleLogic>();
  if (ml)
    ml->enable = true;
  else
    Log::Warning("road piece: the chosen variant has no ModuleLogic", name());
  enable = false;
}

void RoadTriggerLogic::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(CarTag)) return;
  if (nextRoad && prevRoad) {
    // prevRoad at z 200 with a moveDistance of 300 puts nextRoad at 500, with x and y set to 0.
    const float z = prevRoad->transform().position().z + moveDistance;
    nextRoad->transform().position({0, 0, z});
  }
  if (nextRoadTrigger) nextRoadTrigger->SetActive(true);
  rpl = nextRoad ? nextRoad->GetComponent<RoadPrefabLogic>() : nullptr;
  if (rpl)
    rpl->enable = true;
  else
    Log::Warning("road piece: nextRoad has no RoadPrefabLogic", name());
  if (nextRoadStopLine) nextRoadStopLine->SetActive(false);
  if (currentRoadStopLine) currentRoadStopLine->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace tv
