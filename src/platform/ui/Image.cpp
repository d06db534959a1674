/*
 * Turns an image's settings and its screen rect into convex polygons for the interface draw list.
 * Populate adds the focus ring first, then one quad, one rounded polygon or the pieces of a
 * partial fill. Texture coordinates are worked out from each point's place in the full rect, so
 * the shape cuts the picture without squeezing it. The geometry helpers only return points, wound
 * anticlockwise, and leave the list alone.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiDrawList.h"

namespace tv {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Where a ray from the rect's centre at `angle` (radians, anticlockwise from +x) leaves it.
Vector2 EdgePoint(const Rect& r, float angle) {
  const Vector2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  // The nearer of the vertical and horizontal edges ends the ray. A direction component near zero
  // is skipped to avoid dividing by it; sine and cosine are not both that small, so t ends up
  // finite. With half sizes 50 and 20, angle 0 gives t = 50.
  float t = Mathf::Infinity;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
  return {c.x + dx * t, c.y + dy * t};
}

// fmod keeps the sign of its input, so a negative angle needs a full turn added: -π/2 becomes
// 3π/2.
float WrapPositive(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

// A simple or full image gives one quad, an empty one no pieces, a linear fill one shortened quad
// and a radial fill a fan of triangles.
std::vector<std::vector<Vector2>> Image::FilledPieces(const Rect& r) const {
  std::vector<std::vector<Vector2>> out;
  const float amount = Mathf::Clamp01(fillAmount);
  auto quad = [&](float x0, float y0, float x1, float y1) {
    out.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  };
  if (type == Type::Simple || amount >= 1.0f) {
    quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    return out;
  }
  if (amount <= 0.0f) return out;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fixes the right edge: width 200 from x 0 at amount 0.25 covers 150 to 200. Other
      // values fill from the left.
      if (fillOrigin == 1)
        quad(r.xMax() - r.width * amount, r.yMin(), r.xMax(), r.yMax());
      else
        quad(r.xMin(), r.yMin(), r.xMin() + r.width * amount, r.yMax());
      return out;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        quad(r.xMin(), r.yMax() - r.height * amount, r.xMax(), r.yMax());
      else
        quad(r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * amount);
      return out;
    case FillMethod::Radial360: break;
  }
  // Radial: triangles from the centre, split at every corner the sweep passes so
  // each piece has both outer points on one edge.
  static constexpr float kStart[4] = {-0.5f * Mathf::PI, 0.0f, 0.5f * Mathf::PI, Mathf::PI};
  // An origin outside 0 to 3 takes the nearest valid start instead of reading past the table.
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = amount * kTwoPi;
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  std::vector<float> offsets{0.0f};
  // Each corner's angle is measured from the start along the sweep direction. For a square filled
  // clockwise from the top at 0.5, the sweep is π and the corners lie at π/4, 3π/4, 5π/4 and 7π/4;
  // the first two are kept, giving three triangles.
  for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    const float off = WrapPositive((corner - start) * dir);
    // A corner right at either end of the sweep would only add a sliver triangle.
    if (off > 1e-6f && off < sweep - 1e-6f) offsets.push_back(off);
  }
  std::sort(offsets.begin(), offsets.end());
  // Appended after sorting, since it is larger than every offset kept.
  offsets.push_back(sweep);
  const Vector2 c = r.center();
  for (size_t i = 0; i + 1 < offsets.size(); ++i) {
    const Vector2 a = EdgePoint(r, start + dir * offsets[i]);
    const Vector2 b = EdgePoint(r, start + dir * offsets[i + 1]);
    // Keep every piece anticlockwise.
    if (dir < 0)
      out.push_back({c, b, a});
    else
      out.push_back({c, a, b});
  }
  return out;
}

std::vector<Vector2> Image::RoundedOutline(const Rect& r, float radius, int segments) {
  // Half the shorter side is the limit at which two neighbouring arcs meet; beyond it they would
  // cross.
  const float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
  segments = std::max(segments, 1);
  if (rad <= 0) return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  // Corner centres anticlockwise from the bottom right, each arc a quarter turn on.
  const Vector2 centres[4] = {{r.xMax() - rad, r.yMin() + rad},
                              {r.xMax() - rad, r.yMax() - rad},
                              {r.xMin() + rad, r.yMax() - rad},
                              {r.xMin() + rad, r.yMin() + rad}};
  std::vector<Vector2> out;
  out.reserve(4 * (segments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // Corner 0 starts at -π/2, pointing down, and ends at 0, pointing right. Each next corner
    // starts where the last one ended, so the points run round the rect in order and the straight
    // sides appear between arcs.
    const float start = (corner - 1) * 0.5f * Mathf::PI;
    for (int i = 0; i <= segments; ++i) {
      const float a = start + 0.5f * Mathf::PI * float(i) / float(segments);
      out.push_back({centres[corner].x + rad * std::cos(a), centres[corner].y + rad * std::sin(a)});
    }
  }
  return out;
}

// Builds the inner and outer edges point by point in step, then joins each neighbouring pair into
// a quad. With radius 0 the inner points of a corner coincide while the outer ones still form an
// arc, so a square gets a ring with rounded outer corners.
std::vector<std::vector<Vector2>> Image::RingAround(const Rect& r, float radius, float width, int segments) {
  std::vector<std::vector<Vector2>> out;
  if (width <= 0 || r.width <= 0 || r.height <= 0) return out;
  const float rad = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
  segments = std::max(segments, 1);
  // The same corner centres for both edges: the band keeps its width round the corners.
  const Vector2 centres[4] = {{r.xMax() - rad, r.yMin() + rad},
                              {r.xMax() - rad, r.yMax() - rad},
                              {r.xMin() + rad, r.yMax() - rad},
                              {r.xMin() + rad, r.yMin() + rad}};
  std::vector<Vector2> inner, outer;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = (corner - 1) * 0.5f * Mathf::PI;
    for (int i = 0; i <= segments; ++i) {
      const float a = start + 0.5f * Mathf::PI * float(i) / float(segments);
      const Vector2 d{std::cos(a), std::sin(a)};
      inner.push_back(centres[corner] + d * rad);
      outer.push_back(centres[corner] + d * (rad + width));
    }
  }
  for (size_t i = 0; i < inner.size(); ++i) {
    // The modulo joins the last point to the first and closes the ring.
    const size_t j = (i + 1) % inner.size();
    // Skips a quad only when both its edges have shrunk to a point, as between two arcs that meet
    // at the largest radius.
    if ((inner[i] - inner[j]).sqrMagnitude() + (outer[i] - outer[j]).sqrMagnitude() < 1e-8f) continue;
    out.push_back({inner[i], outer[i], outer[j], inner[j]});  // anticlockwise
  }
  return out;
}

void Image::Populate(UiDrawList& list, const Rect& r, Color c) const {
  // Besides drawing nothing for an empty rect, this keeps uvOf from dividing by zero.
  if (r.width <= 0 || r.height <= 0) return;
  if (outline > 0) {
    const float shorter = std::min(r.width, r.height);
    Color ring = outlineColor;
    // The ring fades along with the control's own alpha.
    ring.a *= c.a;
    // At least two pixels, so the ring shows on the smallest control.
    for (const std::vector<Vector2>& q : RingAround(r, cornerRadius * shorter, std::max(2.0f, outline * shorter)))
      list.AddConvex(q, ring);
  }
  // Maps a screen point to the same fraction of uvRect. With the full texture and a quarter filled
  // from the left, u runs from 0 to 0.25.
  auto uvOf = [&](Vector2 p) {
    return Vector2{uvRect.x + (p.x - r.x) / r.width * uvRect.width, uvRect.y + (p.y - r.y) / r.height * uvRect.height};
  };
  if (type == Type::Simple || (fillAmount >= 1.0f)) {
    if (cornerRadius <= 0) {
      list.AddQuad(r, uvRect, c, sprite);
      return;
    }
    // This local hides the member `outline`, the ring width used above.
    const std::vector<Vector2> outline = RoundedOutline(r, cornerRadius * std::min(r.width, r.height));
    std::vector<Vector2> uvs;
    uvs.reserve(outline.size());
    for (Vector2 p : outline) uvs.push_back(uvOf(p));
    list.AddConvex(outline, uvs, c, sprite);
    return;
  }
  // Partial fills take this path, where cornerRadius shapes only the ring and not the pieces.
  for (const std::vector<Vector2>& piece : FilledPieces(r)) {
    std::vector<Vector2> uvs;
    uvs.reserve(piece.size());
    for (Vector2 p : piece) uvs.push_back(uvOf(p));
    list.AddConvex(piece, uvs, c, sprite);
  }
}

}  // namespace tv
