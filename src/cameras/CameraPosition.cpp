/*
 * Refits the garage camera's viewport when asked or when the screen's size differs from the one
 * last fitted. The fitted size starts at 0 by 0, and the request is cleared even if a camera is
 * missing.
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
  if (GarageCamera)
    if (auto* orbit = GarageCamera->GetComponent<MouseOrbit>()) orbit->showSide = false;
  if (uICamera && GarageCamera) {
    // An aspect of 1.6 takes the medium edge; below 1.32 there is no value and the viewport keeps
    // its place.
    const std::optional<float> left =
        cameras::ViewportLeft(uICamera->aspect(w, h), ViewportRectXiPhone5, ViewportRectXiPhone3, ViewportRectXiPad);
    if (left) GarageCamera->rect = Rect(*left, ViewportRectY, GarageCamera->rect.width, ViewportRectHeight);
  }
  fittedWidth_ = w;
  fittedHeight_ = h;
  needupdate = false;
}

}  // namespace tv
