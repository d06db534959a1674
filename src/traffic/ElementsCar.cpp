/*
 * Maps light names to material slots and passes the wheels to the deformation component as parts
 * it can displace.
 */
#include "traffic/ElementsCar.h"

#include "damage/VehicleDamageMain.h"

namespace tv {

int LightsRenderer::IndexFor(std::string_view lightName) const {
  if (lightName == "turnLeft") return turnLeftLightMaterialIndex;
  if (lightName == "turnRight") return turnRightLightMaterialIndex;
  if (lightName == "stopLifgt") return stopLightMaterialIndex;
  if (lightName == "headLight") return headLightMaterialIndex;
  // Slot 0 is also a valid answer, so callers can't detect an unknown name.
  return 0;
}

void ElementsCar::Awake() {
  if (auto* damage = GetComponent<VehicleDamageMain>())
    for (const auto& wheel : rotatableWheels) damage->displaceParts.push_back(wheel);
}

}  // namespace tv
