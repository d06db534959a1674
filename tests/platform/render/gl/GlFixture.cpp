/*
 * Opens the test window, builds small scenes from engine objects and reads rendered pixels back
 * for checking. A test may add objects once SetUp has opened the window. DrawFrame then advances
 * the engine one step and fills frame_, frameW_ and frameH_, which Pixel reads, so a pixel shows
 * the state at the last DrawFrame and not scene changes made since. The Add helpers return
 * references, so a test can adjust an object before drawing.
 */
#include "GlFixture.h"

#include <cmath>
#include <sstream>

#include "platform/core/SceneObject.h"

namespace tv::test {

void GlFixture::SetUp() {
  OpenWindow(kWidth, kHeight);
  // A skip or fatal failure raised inside OpenWindow ends only that call, so it is checked here
  // before world_ is used.
  if (IsSkipped() || HasFatalFailure()) return;
  world_->settings().fog = false;
}

void GlFixture::DrawFrame() {
  Step(1);
  // A failed assertion leaves this method, not the calling test.
  ASSERT_TRUE(gl_->ReadLastFrame(frame_, frameW_, frameH_));
  ASSERT_EQ(frameW_, kWidth);
  ASSERT_EQ(frameH_, kHeight);
}

Color GlFixture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= frameW_ || y >= frameH_) {
    ADD_FAILURE() << "pixel " << x << "," << y << " is outside the frame";
    return Color::clear();
  }
  // Rows are packed without padding, four bytes a pixel: at width 320, Pixel(2, 1) starts at byte
  // (320 + 2) * 4 = 1288.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]);
}

Camera& GlFixture::AddCamera(Vector3 position, Color background) {
  SceneObject& o = scene().CreateObject("Camera");
  o.transform().position(position);
  Camera& c = o.AddComponent<Camera>();
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = background;
  return c;
}

Light& GlFixture::AddSun(Quaternion rotation) {
  SceneObject& o = scene().CreateObject("Sun");
  o.transform().rotation(rotation);
  Light& sun = o.AddComponent<Light>();
  sun.type = LightType::Directional;
  world().settings().sun = Ref<Light>(&sun);
  return sun;
}

SceneObject& GlFixture::AddGround() {
  SceneObject& ground = scene().CreateObject("Ground");
  ground.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(100, 100);
  ground.AddComponent<MeshRenderer>().sharedMaterial(std::make_shared<Material>("Standard"));
  return ground;
}

SceneObject& GlFixture::AddBox(Vector3 centre, Vector3 size, Color color, const char* shader) {
  SceneObject& o = scene().CreateObject("Box");
  o.transform().position(centre);
  o.AddComponent<MeshFilter>().sharedMesh = Meshes::Box(size);
  auto m = std::make_shared<Material>(shader);
  m->color(color);
  o.AddComponent<MeshRenderer>().sharedMaterial(m);
  return o;
}

::testing::AssertionResult Near(Color a, Color e, float tol) {
  if (std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol)
    return ::testing::AssertionSuccess();
  std::ostringstream s;
  s << "got (" << a.r << ", " << a.g << ", " << a.b << "), expected (" << e.r << ", " << e.g << ", " << e.b
    << ") within " << tol;
  return ::testing::AssertionFailure() << s.str();
}

}  // namespace tv::test
