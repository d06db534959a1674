// Hooks the player's car, as the garage left it in the player's car slot, up to the
// run: the run controller's touch controller and sound (which the on-screen controls
// and the crash read), the chase camera's target when the run counts distance, and the
// view distance ("distancelevel") of the car's own camera and the chase camera.
#pragma once

namespace tv {

class SettingsStore;
class selectedgamecar;
struct PlayerCarSlot;

void HookUpRunCar(selectedgamecar& run, const PlayerCarSlot& slot, const SettingsStore& store);

}  // namespace tv
