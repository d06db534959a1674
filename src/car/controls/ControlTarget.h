// How the on-screen controls reach the player car's input controller: through the
// run controller's car (`selectedGameCar`).
#pragma once

#include "platform/core/Ref.h"

namespace tv {

class MobileCarController;
class PlayerRun;
class Component;

// The controller on the run controller's car, or null (no run controller, no car yet).
MobileCarController* CarControllerOf(const Ref<PlayerRun>& runController);

// The same, writing one warning per control when the scene left the reference empty.
MobileCarController* CarControllerFor(const Component& control, const Ref<PlayerRun>& runController,
                                      bool& warned);

}  // namespace tv
