/*
 * Refits the garage camera's viewport and orbit distance when the screen size changes or a refit
 * is requested, and otherwise leaves after a cheap size check.
 */
#include "cameras/CameraPosition.h"

#include "cameras/CameraRules.h"
#include "cameras/MouseOrbit.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace tv {

void CameraPosition::LateUpdate() {
  const int w = input().screenWidth(), h = input().screenHeight();
  if (w != fittedWidth_ || h != fittedHeight_) needupdate = true;
  if (!needupdate) return;
  MouseOrbit* orbit = GarageCamera ? GarageCamera->GetComponent<MouseOrbit>() : nullptr;
  if (orbit) orbit->showSide = false;
  if (uICamera && GarageCamera) {
    const std::optional<float> left =
        cameras::ViewportLeft(uICamera->aspect(w, h), ViewportRectXiPhone5, ViewportRectXiPhone3, ViewportRectXiPad);
    // Below the narrowest aspect there is no left edge, so the whole rectangle stays unchanged.
    if (left) GarageCamera->rect = Rect(*left, ViewportRectY, GarageCamera->rect.width, ViewportRectHeight);
    if (orbit && framedHalfWidth > 0)
      orbit->framing =
          cameras::OrbitFraming(orbit->originalFieldOfView, GarageCamera->aspect(w, h), framedHalfWidth);
  }
  // Recorded even when a camera is unset; another attempt then waits for a new size or needupdate.
  fittedWidth_ = w;
  fittedHeight_ = h;
  needupdate = false;
}

}  // namespace tv
