// A headless engine whose renderer is the real OpenGL backend in a small hidden
// window. Tests skip when no display can be opened (run them under xvfb-run).
#pragma once

#include <vector>

#include "support/DrawingWindow.h"

namespace tv::test {

class GlFixture : public DrawingFixture {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;
  void SetUp() override;
  RenderWorld& world() { return *world_; }
  GlRenderer& gl() { return *gl_; }
  // Draws one frame and reads it back.
  void DrawFrame();
  // A pixel of the last frame; x right, y up from the bottom, 0..1 per channel.
  Color Pixel(int x, int y) const;
  Color PixelAt(Vector2 p) const { return Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // A camera at `position` looking along +z, clearing to a solid colour.
  Camera& AddCamera(Vector3 position, Color background = Color(0, 0, 0));
  SceneObject& AddBox(Vector3 centre, Vector3 size, Color color, const char* shader = "Unlit");
  // A directional light turned by `rotation` (identity shines along +z), made the scene's sun.
  Light& AddSun(Quaternion rotation = Quaternion::identity());
  // A lit 100 m square at y = 0.
  SceneObject& AddGround();

  std::vector<uint8_t> frame_;
  int frameW_ = 0, frameH_ = 0;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f);

}  // namespace tv::test
