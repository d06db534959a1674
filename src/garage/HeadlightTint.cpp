/*
 * Computes one softened tint and gives it to glass, flares and beams alike, skipping parts that
 * are unset.
 */
#include "garage/HeadlightTint.h"

#include "platform/render/Light.h"

namespace tv {

Color HeadlightTint::headlightColor() const {
  const Color& c = headLightsColorCorrector;
  // For inputs from 0 to 1 no channel drops below 0.5: 0.2 becomes 0.6.
  return {(1 + c.r) * 0.5f, (1 + c.g) * 0.5f, (1 + c.b) * 0.5f, (1 + c.a) * 0.5f};
}

void HeadlightTint::ModifyHeadlightColor() {
  const Color c = headlightColor();
  if (glass) {
    if (glass->HasProperty("_Intensity")) {
      glass->SetColor("_Color", c);
      glass->SetFloat("_Intensity", 1);
    } else {
      glass->SetColor("_EmissionColor", c);
    }
  }
  for (auto& f : flares)
    if (f) f->color = c;
  for (auto& b : beams)
    if (b) b->color = c;
}

}  // namespace tv
