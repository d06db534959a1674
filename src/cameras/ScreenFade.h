// A full-screen fade from a colour to transparent, drawn from OnGUI: what a camera
// shows when it is entered, so the cut between views does not jar.
#pragma once

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace tv::cameras {

// Draws one frame of the fade and advances `currentTime` (s) by the frame time,
// until it reaches `length` (s). Restores the interface colour it found.
void DrawScreenFade(const Component& owner, const TexturePtr& fade, Color from, float length, float& currentTime);

}  // namespace tv::cameras
