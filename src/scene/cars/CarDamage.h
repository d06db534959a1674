// The player car's damage component with what a crash needs to look and sound
// like one: a set of crash clips made in code, a spark burst, and the seat zones.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "scene/cars/DamageableBody.h"

namespace tv::scene {

// Five crashes from the softest to the hardest (glass from the third on), made once and shared.
const std::vector<std::shared_ptr<const AudioClip>>& CrashClips();

// `seat` is the driver's seat in car space; the passenger's mirrors it.
void AddPlayerCarDamage(SceneObject& car, const DamageableBody& parts, Vector3 seat);

}  // namespace tv::scene
