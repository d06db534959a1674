// Speed lines under nitro: thin streaks hanging in the air beside and above the
// road ahead, drawn along the car's motion past them, so they stream out from the
// middle of the view while the nitro burns.
#pragma once

namespace tv {
class SceneObject;
}

namespace tv::scene {

// Needs the car's NitroFlames (AddExhaustFlames) to play them.
void AddNitroSpeedLines(SceneObject& car);

}  // namespace tv::scene
