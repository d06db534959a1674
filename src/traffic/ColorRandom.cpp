/*
 * Draws one paint for each request and writes it to the body parts and the crashed version alike,
 * so the colour survives a crash. The request is cleared first, so an empty paint list uses it up.
 */
#include "traffic/ColorRandom.h"

#include "platform/core/Engine.h"

namespace tv {

namespace {
// An id outside the list falls back to slot 0, so callers must rule out an empty list first.
size_t SlotOf(const std::vector<MaterialPtr>& list, int materialId) {
  return materialId >= 0 && static_cast<size_t>(materialId) < list.size() ? static_cast<size_t>(materialId) : 0;
}
}  // namespace

void ColorRandom::Update() {
  if (!action) return;
  action = false;
  if (paints.empty()) return;
  const MaterialPtr paint = paints[static_cast<size_t>(random().Range(0, static_cast<int>(paints.size())))];
  for (const auto& part : car) {
    MeshRenderer* r = part ? part->GetComponent<MeshRenderer>() : nullptr;
    if (!r) continue;
    std::vector<MaterialPtr>& own = r->materials();
    if (own.empty()) continue;
    own[SlotOf(own, materialId)] = paint;
  }
  for (const auto& r : damageLodRenderers) {
    if (!r) continue;
    std::vector<MaterialPtr> list = r->sharedMaterials;
    if (list.empty()) continue;
    if (materialToChange) {
      // A name matches when it contains the wanted one, so "Paint 2" matches "Paint".
      for (auto& m : list)
        if (m && m->name().find(materialToChange->name()) != std::string::npos) m = paint;
      r->sharedMaterials = std::move(list);
    } else {
      list[SlotOf(list, materialId)] = paint;
      // Given as its own materials: this renderer no longer shares the slot with others.
      r->materials() = std::move(list);
    }
  }
}

}  // namespace tv
