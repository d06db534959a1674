/*
 * Starts or stops the flames and speed lines when the nitro flag of the drivetrain found through
 * the parents changes; no drivetrain counts as off.
 */
#include "car/boost/NitroFlames.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void NitroFlames::Update() {
  const vehicle::Drivetrain* drive = gameObject().GetComponentInParent<vehicle::Drivetrain>();
  const bool on = drive && drive->nitro;
  // Acting only on a change avoids calling Play or Stop every frame.
  if (on == burning_) return;
  burning_ = on;
  for (const auto* list : {&flames, &speedLines})
    for (const Ref<ParticleSystem>& f : *list)
      if (ParticleSystem* p = f.get()) on ? p->Play() : p->Stop();
}

}  // namespace tv
