/*
 * Hands the fade's texture, tint, length and clock to DrawScreenFade during OnGUI.
 */
#include "cameras/CameraBackView.h"

#include "cameras/ScreenFade.h"

namespace tv {

void CameraBackView::OnGUI() { cameras::DrawScreenFade(*this, fade, color, time, currentTime); }

}  // namespace tv
