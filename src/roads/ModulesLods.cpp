/*
 * Measures the distance to the car each frame, asks LodFor for the level and calls ShowLod only on
 * a change. The three `showed` flags carry the current level from frame to frame.
 */
#include "roads/ModulesLods.h"

#include "run/RunLinks.h"

namespace tv {

void ShowLod(LodLevel level, SceneObject* lod0, SceneObject* lod1, SceneObject* lod2) {
  if (lod0) lod0->SetActive(level == LodLevel::Lod0);
  if (lod1) lod1->SetActive(level == LodLevel::Lod1);
  if (lod2) lod2->SetActive(level == LodLevel::Lod2);
}

void ModulesLods::Start() {
  // A car assigned beforehand is kept when the run has none selected.
  if (Ref<SceneObject> c = RunLinks::SelectedCar()) selectedCar = c;
}

void ModulesLods::Update() {
  if (!selectedCar) return;
  const float d = Vector3::Distance(transform().position(), selectedCar->transform().position());
  distance = d;
  // With no flag set the level is None, so the first distance off a switch point shows a version:
  // 450 gives Lod1 by default.
  const LodLevel shown = lod0showed ? LodLevel::Lod0
                         : lod1showed ? LodLevel::Lod1
                         : lod2showed ? LodLevel::Lod2
                                      : LodLevel::None;
  const LodLevel next = LodFor(d, lod1distance, lod2distance, shown);
  if (next == shown) return;
  ShowLod(next, lod0.get(), lod1.get(), lod2.get());
  lod0showed = next == LodLevel::Lod0;
  lod1showed = next == LodLevel::Lod1;
  lod2showed = next == LodLevel::Lod2;
}

}  // namespace tv
