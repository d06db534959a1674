/*
 * Picks a viewport offset from an aspect ratio and writes it into the garage camera's rect. Both
 * buttons share ViewportOffsetFor; when it gives none, the rect stays as it is. Opening also sets
 * the viewport's height and can turn the orbit to its side view.
 */
#include "garage/colours/ViewportMoves.h"

#include "cameras/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tv {

// The limits are tested from wide to narrow, so a branch also takes the shapes up to the next
// limit: 1920 × 1080 (1.78) gives iPhone5, 1280 × 800 (1.6) iPhone3 and 1024 × 768 (1.33) iPad.
std::optional<float> ViewportOffsetFor(float aspect, float iPhone5, float iPhone3, float iPad, const char** shape) {
  if (aspect >= 1.7f) {
    if (shape) *shape = "16:9";
    return iPhone5;
  }
  if (aspect >= 1.5f) {
    if (shape) *shape = "3:2";
    return iPhone3;
  }
  if (aspect >= 1.32f) {
    if (shape) *shape = "4:3";
    return iPad;
  }
  if (shape) *shape = nullptr;
  return std::nullopt;
}

namespace {

float AspectOf(const Camera& c, const Input& in) { return c.aspect(in.screenWidth(), in.screenHeight()); }

}  // namespace

void gotocolor::OnClick() {
  const Camera* measure = uICamera ? uICamera.get() : garageCamera.get();
  if (measure && garageCamera) {
    const char* shape = nullptr;
    if (auto x = ViewportOffsetFor(AspectOf(*measure, input()), ViewportRectXiPhone5, ViewportRectXiPhone3,
                                   ViewportRectXiPad, &shape)) {
      // shape is set whenever an offset came back, so the string is not built from null.
      Log::Info(std::string(shape) == "3:2" ? "iPhone3" : shape, name());
      Rect r = garageCamera->rect;
      r.x = *x;
      r.y = ViewportRectY;
      r.height = ViewportRectHeight;
      garageCamera->rect = r;
    }
  }
  // The paint is best seen from the side, whatever the screen's shape.
  if (showSide && garageCamera)
    if (auto* orbit = garageCamera->GetComponent<MouseOrbit>()) orbit->ShowSide(true);
}

void fromcolor::OnClick() {
  if (!garageCamera) return;
  const char* shape = nullptr;
  if (auto x = ViewportOffsetFor(AspectOf(*garageCamera, input()), ViewportRectXiPhone5, ViewportRectXiPhone3,
                                 ViewportRectXiPad, &shape)) {
    Log::Info(shape, name());
    Rect r = garageCamera->rect;
    r.x = *x;
    r.y = ViewportRectY;
    garageCamera->rect = r;
  }
}

}  // namespace tv
