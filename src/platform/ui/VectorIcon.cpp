#include "platform/ui/VectorIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiDrawList.h"

namespace tv {

namespace {

using PieceList = std::vector<std::vector<Vector2>>;

PieceList Box(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

void Append(PieceList& to, const PieceList& from) { to.insert(to.end(), from.begin(), from.end()); }

// A ring (or an arc of one, angles in radians anticlockwise from +x) as convex quads.
PieceList Ring(Vector2 c, float inner, float outer, float from = 0, float to = 2 * Mathf::PI, int steps = 20) {
  PieceList p;
  for (int i = 0; i < steps; ++i) {
    const float a0 = from + (to - from) * float(i) / float(steps), a1 = from + (to - from) * float(i + 1) / float(steps);
    const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    p.push_back({c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner});
  }
  return p;
}

std::vector<Vector2> Disc(Vector2 c, float r, int steps = 20) {
  std::vector<Vector2> d;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * Mathf::PI * float(i) / float(steps);
    d.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return d;
}

// Left-right mirror of unit-square pieces; reversed so they still wind anticlockwise.
PieceList MirrorX(PieceList pieces) {
  for (auto& piece : pieces) {
    for (Vector2& p : piece) p.x = 1 - p.x;
    std::reverse(piece.begin(), piece.end());
  }
  return pieces;
}

// A stroke of half-width `w` from `a` to `b`, anticlockwise.
std::vector<Vector2> Stroke(Vector2 a, Vector2 b, float w) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  const Vector2 n{-dy / len * w, dx / len * w};
  return {{a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y}, {b.x + n.x, b.y + n.y}, {a.x + n.x, a.y + n.y}};
}

// The shapes in a unit square, y up.
PieceList UnitShape(VectorIcon::Shape shape) {
  switch (shape) {
    case VectorIcon::Shape::ArrowLeft:  // a chevron: two arms meeting at the tip
      return {{{0.25f, 0.5f}, {0.43f, 0.5f}, {0.78f, 0.88f}, {0.6f, 0.88f}},
              {{0.6f, 0.12f}, {0.78f, 0.12f}, {0.43f, 0.5f}, {0.25f, 0.5f}}};
    case VectorIcon::Shape::ArrowRight: return MirrorX(UnitShape(VectorIcon::Shape::ArrowLeft));
    case VectorIcon::Shape::Pause: {
      PieceList p = Box(0.27f, 0.2f, 0.43f, 0.8f);
      Append(p, Box(0.57f, 0.2f, 0.73f, 0.8f));
      return p;
    }
    case VectorIcon::Shape::Camera: {  // a body, its viewfinder and the lens hood in front
      PieceList p = Box(0.1f, 0.28f, 0.62f, 0.7f);
      Append(p, Box(0.2f, 0.7f, 0.4f, 0.78f));
      p.push_back({{0.6f, 0.5f}, {0.9f, 0.28f}, {0.9f, 0.72f}});
      return p;
    }
    case VectorIcon::Shape::Lights: {  // a lamp, round at the back, and three beams
      std::vector<Vector2> lamp;
      const int steps = 10;
      for (int i = 0; i <= steps; ++i) {
        const float a = 0.5f * Mathf::PI + Mathf::PI * float(i) / float(steps);
        lamp.push_back({0.46f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)});
      }
      PieceList p{lamp};
      for (float y : {0.3f, 0.5f, 0.7f}) Append(p, Box(0.54f, y - 0.045f, 0.9f, y + 0.045f));
      return p;
    }
    case VectorIcon::Shape::Nitro:  // a lightning bolt of two overlapping wedges
      return {{{0.62f, 0.92f}, {0.3f, 0.44f}, {0.56f, 0.44f}}, {{0.44f, 0.56f}, {0.38f, 0.08f}, {0.7f, 0.56f}}};
    case VectorIcon::Shape::SlowMotion: {  // an hourglass between its two caps
      PieceList p{{{0.27f, 0.84f}, {0.5f, 0.5f}, {0.73f, 0.84f}}, {{0.5f, 0.5f}, {0.27f, 0.16f}, {0.73f, 0.16f}}};
      Append(p, Box(0.2f, 0.84f, 0.8f, 0.92f));
      Append(p, Box(0.2f, 0.08f, 0.8f, 0.16f));
      return p;
    }
    case VectorIcon::Shape::Hazard: {  // the warning triangle as three sides of a band
      const PieceList right{{{0.92f, 0.12f}, {0.5f, 0.9f}, {0.5f, 0.66f}, {0.72f, 0.25f}}};
      PieceList p{{{0.08f, 0.12f}, {0.92f, 0.12f}, {0.72f, 0.25f}, {0.28f, 0.25f}}};
      Append(p, right);
      Append(p, MirrorX(right));
      return p;
    }
    case VectorIcon::Shape::RearView:  // the mirror on its stem
      return {{{0.1f, 0.56f}, {0.2f, 0.42f}, {0.8f, 0.42f}, {0.9f, 0.56f}, {0.8f, 0.78f}, {0.2f, 0.78f}},
              {{0.45f, 0.2f}, {0.55f, 0.2f}, {0.55f, 0.42f}, {0.45f, 0.42f}}};
    case VectorIcon::Shape::Car: {  // from the side: the body, the cabin on it and two wheels under it
      PieceList p{{{0.06f, 0.32f}, {0.94f, 0.32f}, {0.94f, 0.5f}, {0.86f, 0.56f}, {0.1f, 0.56f}, {0.06f, 0.5f}},
                  {{0.26f, 0.56f}, {0.74f, 0.56f}, {0.62f, 0.74f}, {0.36f, 0.74f}}};
      for (const float cx : {0.27f, 0.73f}) {  // octagons
        std::vector<Vector2> wheel;
        for (int i = 0; i < 8; ++i) {
          const float a = 0.3927f + 0.7854f * static_cast<float>(i);
          wheel.push_back({cx + 0.11f * std::cos(a), 0.3f + 0.11f * std::sin(a)});
        }
        p.push_back(wheel);
      }
      return p;
    }
    case VectorIcon::Shape::Tick:  // a short stroke down into the long one up
      return {Stroke({0.14f, 0.52f}, {0.42f, 0.22f}, 0.075f), Stroke({0.36f, 0.22f}, {0.88f, 0.8f}, 0.075f)};
    case VectorIcon::Shape::Coin: {  // a rim round a face, the gap between them reading as the coin's edge
      PieceList p = Ring({0.5f, 0.5f}, 0.36f, 0.46f);
      p.push_back(Disc({0.5f, 0.5f}, 0.29f));
      return p;
    }
    case VectorIcon::Shape::Cup: {  // a bowl with two handles on a stem and a two-step foot
      std::vector<Vector2> bowl;
      const int steps = 12;
      for (int i = 0; i <= steps; ++i) {  // the lower half of an ellipse, closed by the rim
        const float a = Mathf::PI + Mathf::PI * float(i) / float(steps);
        bowl.push_back({0.5f + 0.28f * std::cos(a), 0.88f + 0.4f * std::sin(a)});
      }
      PieceList p{bowl};
      Append(p, Ring({0.24f, 0.7f}, 0.08f, 0.13f, 0.5f * Mathf::PI, 1.5f * Mathf::PI, 8));
      Append(p, Ring({0.76f, 0.7f}, 0.08f, 0.13f, -0.5f * Mathf::PI, 0.5f * Mathf::PI, 8));
      Append(p, Box(0.45f, 0.22f, 0.55f, 0.5f));
      Append(p, Box(0.34f, 0.14f, 0.66f, 0.22f));
      Append(p, Box(0.27f, 0.06f, 0.73f, 0.14f));
      return p;
    }
  }
  return {};
}

}  // namespace

std::vector<std::vector<Vector2>> VectorIcon::Pieces(Shape shape, const Rect& r) {
  const float side = std::min(r.width, r.height);
  if (side <= 0) return {};
  const float x0 = r.x + 0.5f * (r.width - side), y0 = r.y + 0.5f * (r.height - side);
  PieceList out = UnitShape(shape);
  for (auto& piece : out)
    for (Vector2& p : piece) p = {x0 + p.x * side, y0 + p.y * side};
  return out;
}

void VectorIcon::Populate(UiDrawList& list, const Rect& r, Color c) const {
  for (const auto& piece : Pieces(shape, r)) list.AddConvex(piece, c);
}

}  // namespace tv
