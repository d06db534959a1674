// Mapping of SDL's physical key and gamepad button codes to the game's keys.
#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"

namespace tv {

// KeyCode::None for a key the game has no name for. `scancode` is an SDL_Scancode.
KeyCode KeyFromScancode(int scancode);
// PadButton::None for an unmapped button. `button` is an SDL_GameControllerButton.
PadButton PadButtonFromSdl(int button);

}  // namespace tv
