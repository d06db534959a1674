// The clear-coat finish every car paint shares, player and traffic cars alike: a
// tight highlight and a rim that brightens where the body turns away from the eye.
#pragma once

#include "platform/render/Material.h"

namespace tv::scene {

inline void CarPaintFinish(Material& paint) {
  paint.SetColor("_SpecColor", {0.55f, 0.55f, 0.55f, 1});
  paint.SetFloat("_Glossiness", 0.72f);
  paint.SetFloat("_Sheen", 0.55f);
}

}  // namespace tv::scene
