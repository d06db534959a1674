/*
 * Hides the parts of every group before showing one random group, so a part listed in several
 * groups still ends up visible.
 */
#include "traffic/TrafficRandomElements.h"

#include "platform/core/Engine.h"

namespace tv {

void TrafficRandomElements::OnEnable() {
  if (randomEmelents.empty()) return;
  for (auto& group : randomEmelents)
    for (auto& e : group.element)
      if (e) e->SetActive(false);
  const auto pick = static_cast<size_t>(random().Range(0, static_cast<int>(randomEmelents.size())));
  for (auto& e : randomEmelents[pick].element)
    if (e) e->SetActive(true);
}

}  // namespace tv
