/*
 * Gathers the interface's shapes into one vertex and one index list, cut into commands that each
 * cover a consecutive run of indices. Every shape first asks CommandFor for the command to extend,
 * then appends its vertices and indices and raises that command's count. The clip on top of the
 * stack when a shape is added is the one it is drawn with.
 */
#include "platform/render/UiDrawList.h"

#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv {

UiDrawCommand& UiDrawList::CommandFor(const TexturePtr& texture) {
  const bool clipped = !clips_.empty();
  const Rect clip = clipped ? clips_.back() : Rect();
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    // Just the last command may be extended: joining an earlier one would change the drawing order
    // and break its run of indices.
    if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
  }
  UiDrawCommand c;
  c.texture = texture;
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.clipped = clipped;
  c.clip = clip;
  commands_.push_back(c);
  return commands_.back();
}

void UiDrawList::AddQuad(const Rect& r, const Rect& uv, Color color, const TexturePtr& texture, float degrees,
                         Vector2 pivot) {
  // The reference stays valid because nothing is added to commands_ before the count is raised
  // below.
  UiDrawCommand& cmd = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}};
  if (degrees != 0) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    for (Vector2& p : corners) {
      const Vector2 d = p - pivot;
      // Turns the corner about the pivot; with y up, 90 degrees takes an offset of (1, 0) to (0,
      // 1).
      p = pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
  }
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal between corners 1 and 2. With 8 vertices already stored, the
  // indices are 8, 9, 10 and 9, 11, 10.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  cmd.indexCount += 6;
}

void UiDrawList::AddConvex(const std::vector<Vector2>& points, Color color) {
  // Returns before CommandFor, so too few points leave no empty command behind.
  if (points.size() < 3) return;
  UiDrawCommand& cmd = CommandFor(nullptr);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (const Vector2& p : points) vertices_.push_back({p, {0, 0}, color});
  // A fan from the first point: 5 points give the triangles 0-1-2, 0-2-3 and 0-3-4. This fills the
  // outline correctly only when it is convex.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    cmd.indexCount += 3;
  }
}

void UiDrawList::AddConvex(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color color,
                           const TexturePtr& texture) {
  if (points.size() < 3 || uvs.size() != points.size()) return;
  UiDrawCommand& cmd = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i], uvs[i], color});
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    cmd.indexCount += 3;
  }
}

void UiDrawList::PushClip(const Rect& r) {
  if (clips_.empty()) {
    clips_.push_back(r);
    return;
  }
  const Rect& p = clips_.back();
  // A nested clip can only shrink the one around it: 80..150 inside 0..100 becomes 80..100. When
  // the two do not meet, the size is held at 0 instead of going negative.
  const float x0 = std::fmax(p.xMin(), r.xMin()), y0 = std::fmax(p.yMin(), r.yMin());
  const float x1 = std::fmin(p.xMax(), r.xMax()), y1 = std::fmin(p.yMax(), r.yMax());
  clips_.push_back(Rect(x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)));
}

void UiDrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

}  // namespace tv
