// The headlight colour chosen in the garage and the front-lamp parts it tints: the
// lamps show white mixed half-way with the chosen colour. Player cars carry it on
// their root; the garage sets the colour and re-applies it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/render/Material.h"

namespace tv {

class LensFlare;
class Light;

class HeadlightTint : public Component {
 public:
  Color headLightsColorCorrector = Color::white();  // the chosen colour; default white
  MaterialPtr glass;                                 // the front lamps' own material
  std::vector<Ref<LensFlare>> flares;                // front flares
  std::vector<Ref<Light>> beams;                     // headlight beams

  // White mixed half-way with the chosen colour: a chosen red gives (1, 0.5, 0.5, 1).
  Color headlightColor() const;
  // Re-colours glass, flares and beams with headlightColor().
  void ModifyHeadlightColor();
};

}  // namespace tv
