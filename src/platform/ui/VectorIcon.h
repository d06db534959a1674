// A small picture drawn from flat shapes in its graphic's colour (arrows, pause,
// camera, rear mirror, lights, hazard, nitro, slow motion, a car, a tick, a coin, a cup), so controls read without art files at any screen size.
// It fits the largest square centred in its rect and lets pointers through to the
// control underneath.
#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace tv {

class VectorIcon : public Graphic {
 public:
  enum class Shape { ArrowLeft, ArrowRight, Pause, Camera, Lights, Nitro, SlowMotion, Hazard, RearView, Car, Tick, Coin, Cup };
  Shape shape = Shape::ArrowRight;

  VectorIcon() { raycastTarget = false; }
  // The shape as convex pieces in screen pixels, each anticlockwise.
  static std::vector<std::vector<Vector2>> Pieces(Shape shape, const Rect& r);
  void Populate(UiDrawList& list, const Rect& r, Color c) const override;
};

}  // namespace tv
