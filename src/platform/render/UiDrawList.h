// Flat 2D geometry for the player's interface, in screen pixels with the origin at
// the bottom-left (y up), the same space as pointer positions. The interface
// toolkits fill it during the frame; the backend draws it over the 3D view, in
// order, when the frame is presented. Cleared at the start of every frame's drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Geometry.h"
#include "platform/render/Texture.h"

namespace tv {

struct UiVertex {
  Vector2 position;  // px
  Vector2 uv;
  Color color;
};

struct UiDrawCommand {
  TexturePtr texture;  // null draws plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;           // px, when clipped
};

class UiDrawList {
 public:
  // A rectangle, optionally turned by `degrees` (anticlockwise) about `pivot` (px).
  void AddQuad(const Rect& r, const Rect& uv, Color color, const TexturePtr& texture, float degrees = 0,
               Vector2 pivot = {});
  void AddQuad(const Rect& r, Color color) { AddQuad(r, Rect(0, 0, 1, 1), color, nullptr); }
  // Any convex polygon in one colour (fill amounts, needles).
  void AddConvex(const std::vector<Vector2>& points, Color color);
  // A convex polygon with a texture coordinate per point (radial fills, turned images).
  void AddConvex(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color color,
                 const TexturePtr& texture);
  void PushClip(const Rect& r);
  void PopClip();
  void Clear();

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

 private:
  UiDrawCommand& CommandFor(const TexturePtr& texture);
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<Rect> clips_;
};

}  // namespace tv
