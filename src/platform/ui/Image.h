// A picture, or a plain colour without one, optionally filled only in part:
// horizontally, vertically or radially (a clock hand sweeping from an edge).
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace tv {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  TexturePtr sprite;           // null draws the colour alone
  Rect uvRect{0, 0, 1, 1};     // part of the texture shown, 0..1
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
  int fillOrigin = 0;
  float fillAmount = 1.0f;     // 0..1 of the picture shown when filled, default 1
  bool fillClockwise = true;   // radial sweep direction
  // Rounded corners for whole (unfilled) images, as a share of the shorter side
  // (0 square, 0.5 a full round end), so the rounding scales with the screen.
  float cornerRadius = 0;

  void Populate(UiDrawList& list, const Rect& r, Color c) const override;
  // The filled part as convex pieces in screen pixels (exposed for tests and gauges).
  std::vector<std::vector<Vector2>> FilledPieces(const Rect& r) const;
  // The outline of `r` with corners of `radius` px (clamped to half the shorter
  // side), anticlockwise, `segments` steps per corner.
  static std::vector<Vector2> RoundedOutline(const Rect& r, float radius, int segments = 6);
  // A band `width` px wide just outside that outline, as convex quads (the focus ring).
  static std::vector<std::vector<Vector2>> RingAround(const Rect& r, float radius, float width, int segments = 6);
};

}  // namespace tv
