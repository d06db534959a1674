// The OpenGL backend drawing real frames: where things land on screen, how the
// scene's settings change pixels, and the off-screen paths (render targets, screenshots).
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "GlFixture.h"
#include "platform/core/SceneObject.h"
#include "scene/demo/DemoScene.h"

namespace tv::test {
namespace {

class GlRendererTest : public GlFixture {
 protected:
  // Returns the light itself, so a test can change its range, turn it, or switch off its object
  // between frames.
  Light& AddLamp(Vector3 at, float range, Color color, LightType type = LightType::Point) {
    SceneObject& o = scene().CreateObject("Lamp");
    o.transform().position(at);
    Light& l = o.AddComponent<Light>();
    l.type = type;
    l.range = range;
    l.color = color;
    return l;
  }
};

TEST_F(GlRendererTest, DemoSceneShowsSkyAboveGroundBelowAndTheBoxWhereItStands) {
  demo::BuildDemoScene(scene());
  Step(1);
  DrawFrame();
  // Pixel rows count up from the bottom, so this samples close to the top edge and the ground
  // sample below close to the bottom edge.
  const Color sky = Pixel(kWidth / 2, kHeight - 5);
  EXPECT_GT(sky.b, 0.6f);
  EXPECT_GT(sky.b, sky.r + 0.15f) << "the day sky is blue";
  const Color ground = Pixel(kWidth / 2, 5);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b) << "the ground is green";

  const Camera* cam = scene().FindObjectOfType<Camera>();
  ASSERT_NE(cam, nullptr);
  // The box's pixel is found by projecting its centre through the scene's own camera, so the check
  // follows the camera if the demo scene moves it.
  const Vector3 box = cam->WorldToScreenPoint(demo::kRedBoxCentre, kWidth, kHeight);
  const Color red = PixelAt({box.x, box.y});
  EXPECT_GT(red.r, 0.5f);
  EXPECT_LT(red.g, 0.3f);
  EXPECT_LT(red.b, 0.3f);
  EXPECT_EQ(gl().stats().cameras, 1);
}

// Linear fog uses start and end, the two exponential modes use density; the values a mode does not
// use are 0 in the table.
struct FogCase {
  const char* name;
  FogMode mode;
  float start, end, density;
};

class FogTest : public GlFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, FarGroundTurnsToTheFogColourNearGroundKeepsItsOwn) {
  const FogCase& c = GetParam();
  SceneObject& ground = scene().CreateObject("Ground");
  ground.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(2000, 2000);
  auto grey = std::make_shared<Material>("Unlit");
  grey->color(Color(0.5f, 0.5f, 0.5f));
  ground.AddComponent<MeshRenderer>().sharedMaterial(grey);
  // The plane reaches 1000 m from the camera, so a far plane at 5000 m does not cut it off before
  // the fog hides it.
  AddCamera({0, 1.5f, 0}).farClipPlane = 5000;
  RenderSettings& rs = world().settings();
  // The fog has no green and the ground has 0.5, so the green channel tells how much of the
  // ground's own colour is left. By the usual formulas, at 60 m linear fog leaves (70 - 60) / 65 =
  // 0.15 of it, exponential fog e^-2.4 = 0.09 and the squared kind e^-3.24 = 0.04, all well below
  // the limit of 0.2.
  rs.fogColor = Color(1, 0, 1);
  rs.fogMode = c.mode;
  rs.fogStartDistance = c.start;
  rs.fogEndDistance = c.end;
  rs.fogDensity = c.density;

  // The first frame has every fog value set and only the switch off, so it proves that the switch
  // alone decides, and gives the ground's plain colour at both pixels.
  rs.fog = false;
  DrawFrame();
  const Color clearNear = Pixel(kWidth / 2, 2), clearFar = Pixel(kWidth / 2, kHeight / 2 - 4);
  EXPECT_TRUE(Near(clearNear, {0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(clearFar, {0.5f, 0.5f, 0.5f})) << "no fog: distance changes nothing";

  rs.fog = true;
  DrawFrame();
  const Color nearGround = Pixel(kWidth / 2, 2), farGround = Pixel(kWidth / 2, kHeight / 2 - 4);
  EXPECT_GT(nearGround.g, 0.35f) << "3 m away the ground keeps most of its colour";
  EXPECT_LT(farGround.g, 0.2f) << "about 60 m away the fog covers it";
  EXPECT_GT(farGround.r, 0.8f);
  EXPECT_GT(farGround.b, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Modes, FogTest,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear, 5, 70, 0},
                                           FogCase{"Exponential", FogMode::Exponential, 0, 0, 0.04f},
                                           FogCase{"ExponentialSquared", FogMode::ExponentialSquared, 0, 0, 0.03f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A view moved half off the screen keeps its picture's shape: a box lands where the
// camera's own projection puts it, not squeezed into the part left on the screen.
TEST_F(GlRendererTest, AViewRunningPastTheScreenEdgeIsCutNotSqueezed) {
  Camera& cam = AddCamera({0, 0, 0});
  // The view starts at x 128 and is 320 pixels wide, of which 192 are on the screen. The box lies
  // a little left of the view's middle, at about x 263; squeezed into the visible 192 pixels it
  // would land near x 209, outside the sampled spot.
  cam.rect = Rect(0.4f, 0, 1, 1);  // its right 40 % lie past the edge
  const Vector3 boxCentre{-1.2f, 0, 10};
  AddBox(boxCentre, {0.6f, 0.6f, 0.6f}, {1, 0, 0});
  Step(1);
  DrawFrame();
  const Vector3 p = cam.WorldToScreenPoint(boxCentre, kWidth, kHeight);
  // The projected point must be inside the view and on the screen, otherwise the pixel read below
  // would prove nothing.
  ASSERT_GT(p.x, 0.4f * kWidth);
  ASSERT_LT(p.x, kWidth);
  EXPECT_TRUE(Near(PixelAt({p.x, p.y}), {1, 0, 0}, 0.1f)) << "the box at " << p.x << "," << p.y;
  // This is x 90, left of the view's edge at 128.
  EXPECT_TRUE(Near(Pixel(kWidth / 2 - 70, kHeight / 2), {0, 0, 0}, 0.1f)) << "left of the view: nothing drawn";
}

TEST_F(GlRendererTest, CullingMaskHidesALayerAndKeepsTheOthers) {
  Camera& cam = AddCamera({0, 0, -10}, Color(0, 0, 0));
  SceneObject& hidden = AddBox({-2, 0, 0}, {2, 2, 2}, Color(1, 0, 0));
  hidden.layer(Layers::FixedParts);
  AddBox({2, 0, 0}, {2, 2, 2}, Color(0, 1, 0));
  // z -1 is the front face of a box 2 m deep, the surface the camera sees. Projecting the box's
  // centre would land on a slightly different pixel.
  const Vector3 left = cam.WorldToScreenPoint({-2, 0, -1}, kWidth, kHeight);
  const Vector3 right = cam.WorldToScreenPoint({2, 0, -1}, kWidth, kHeight);

  // With the full mask both boxes show. Without this frame, the black pixel further down could
  // also mean that the box was never in view.
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({left.x, left.y}), {1, 0, 0}));
  EXPECT_TRUE(Near(PixelAt({right.x, right.y}), {0, 1, 0}));

  // Only this one layer's bit is cleared, so the green box on another layer must not be affected.
  cam.cullingMask = Layers::Everything & ~Layers::Mask(Layers::FixedParts);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({left.x, left.y}), {0, 0, 0})) << "layer 12 is not in the mask";
  EXPECT_TRUE(Near(PixelAt({right.x, right.y}), {0, 1, 0}));
}

TEST_F(GlRendererTest, FrustumTestLeavesOutWhatIsBehindTheCamera) {
  AddCamera({0, 0, 0});
  AddBox({0, 0, 5}, {1, 1, 1}, Color(1, 1, 1));
  AddBox({0, 0, -5}, {1, 1, 1}, Color(1, 1, 1));
  AddBox({500, 0, 5}, {1, 1, 1}, Color(1, 1, 1));
  DrawFrame();
  // The box behind the camera and the one 500 m to the side count as culled. The second is at the
  // same depth as the visible one, so the side planes must be tested and not just the depth.
  EXPECT_EQ(gl().stats().culled, 2);
}

// At 320x240 with a 60 degree field, 1 m seen from 1 m away is about 208 pixels high. The small
// box is therefore about 4 pixels at 0.5 m and 0.01 pixel at 200 m, while the 50 m box at 900 m is
// still about 11. Size on screen decides, not distance or size alone.
TEST_F(GlRendererTest, WhatIsSmallerThanAPixelOnScreenIsLeftOutAndLargeFarThingsStay) {
  Camera& cam = AddCamera({0, 0, 0});
  AddBox({0, 0, 0.5f}, {0.01f, 0.01f, 0.01f}, Color(1, 1, 1));  // a few pixels up close
  AddBox({0, 0, 200}, {0.01f, 0.01f, 0.01f}, Color(1, 1, 1));   // well under a pixel
  AddBox({0, 0, 900}, {50, 50, 50}, Color(1, 1, 1));            // far, but large
  DrawFrame();
  EXPECT_EQ(gl().stats().culled, 1);
  cam.orthographic = true;  // size on screen does not shrink with distance
  cam.orthographicSize = 0.05f;
  DrawFrame();
  EXPECT_EQ(gl().stats().culled, 0) << "the small far box is a few pixels across in this view";
  cam.orthographicSize = 100;  // a map's view from high up: the small boxes are specks
  // The same three boxes with no change but the size of the view: now both small ones drop out,
  // the near one too, and the large one stays.
  DrawFrame();
  EXPECT_EQ(gl().stats().culled, 2);
}

// Adds its quads to the interface list the way the toolkits do, during OnGUI.
class QuadPainter : public Component {
 public:
  void OnGUI() override {
    UiDrawList& ui = RenderWorld::Of(*this)->ui();
    ui.AddQuad(Rect(100, 50, 40, 30), Color(0, 1, 0, 1));
    ui.AddQuad(Rect(200, 100, 20, 20), Color(0, 0, 1, 0.5f));
    // The clip covers x 20..29 and y 150..159, wholly inside the quad added next, so only that
    // patch of the quad may show. The pop ends the clip, so that it does not cut what is added
    // afterwards.
    ui.PushClip(Rect(20, 150, 10, 10));
    ui.AddQuad(Rect(0, 140, 100, 40), Color(1, 1, 0, 1));
    ui.PopClip();
  }
};

TEST_F(GlRendererTest, InterfaceQuadsLandOnTheirPixelRectsBlendedAndClipped) {
  AddCamera({0, 0, 0}, Color(0, 0, 0));
  scene().CreateObject("Hud").AddComponent<QuadPainter>();
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(120, 65), {0, 1, 0}));
  EXPECT_TRUE(Near(Pixel(100, 50), {0, 1, 0})) << "bottom-left pixel of the rect";
  EXPECT_TRUE(Near(Pixel(139, 79), {0, 1, 0})) << "top-right pixel of the rect";
  // Each point is one pixel beyond one side of the quad, which covers x 100..139 and y 50..79.
  // Together with the two corner pixels above they catch a rect that is shifted or grown by a
  // single pixel.
  for (auto [x, y] : {std::pair{99, 65}, {140, 65}, {120, 49}, {120, 80}})
    EXPECT_TRUE(Near(Pixel(x, y), {0, 0, 0})) << "outside at " << x << "," << y;
  // Full blue at alpha 0.5 over black gives 0.5 blue.
  EXPECT_TRUE(Near(Pixel(210, 110), {0, 0, 0.5f}, 0.04f)) << "half-transparent blue over black";
  EXPECT_TRUE(Near(Pixel(25, 155), {1, 1, 0})) << "inside the clip";
  EXPECT_TRUE(Near(Pixel(50, 155), {0, 0, 0})) << "the quad goes on, the clip cuts it";
}

TEST_F(GlRendererTest, CameraWithTargetTextureFillsItAndTheScreenSamplesItTheSameFrame) {
  // The off-screen camera sees only layer 12; the screen camera sees a quad showing its picture.
  auto target = std::make_shared<RenderTexture>(32, 32);
  SceneObject& rtObject = scene().CreateObject("MiniMapCamera");
  rtObject.transform().position({0, 0, -5});
  Camera& rtCam = rtObject.AddComponent<Camera>();
  rtCam.clearFlags = CameraClearFlags::SolidColor;
  rtCam.backgroundColor = Color(1, 0, 0);
  rtCam.cullingMask = Layers::Mask(Layers::FixedParts);
  rtCam.targetTexture = target;
  rtCam.depth = 5;  // after the screen camera by depth, still drawn before it
  AddBox({0, 0, 0}, {1, 1, 1}, Color(0, 1, 0)).layer(Layers::FixedParts);

  // This camera stands 100 m to the side and leaves out the box's layer, so the green it shows can
  // only come through the texture on the quad.
  Camera& screen = AddCamera({100, 0, -2}, Color(0, 0, 0));
  screen.cullingMask = Layers::Mask(Layers::Default);
  SceneObject& quad = scene().CreateObject("Screen");
  quad.transform().position({100, 0, 0});
  // From 2 m away a 10 m quad more than fills the view. The middle pixel therefore shows the
  // middle of the texture, and the top row a part of it above the box, not the screen camera's
  // black background.
  quad.AddComponent<MeshFilter>().sharedMesh = Meshes::Quad(10, 10);
  auto shows = std::make_shared<Material>("Unlit");
  shows->SetTexture("_Texture01", target->texture);
  quad.AddComponent<MeshRenderer>().sharedMaterial(shows);

  // The version goes up when the picture is copied into memory, which is what the checks on it
  // here and below rely on.
  const uint64_t before = target->texture->version();
  DrawFrame();
  EXPECT_GT(target->texture->version(), before);
  EXPECT_TRUE(Near(target->texture->GetPixel(1, 1), {1, 0, 0})) << "the target's background";
  EXPECT_TRUE(Near(target->texture->GetPixel(16, 16), {0, 1, 0})) << "the box in the middle";
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 1, 0})) << "the screen shows this frame's picture";
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 3), {1, 0, 0}));
  EXPECT_EQ(gl().stats().cameras, 2);

  // A picture only shown on screen skips the copy into memory, not the drawing.
  target->readBack = false;
  // A new background colour tells the two copies apart: memory must still hold the red of the last
  // frame, while the screen shows the blue of this one.
  rtCam.backgroundColor = Color(0, 0, 1);
  const uint64_t shown = target->texture->version();
  DrawFrame();
  EXPECT_EQ(target->texture->version(), shown);
  EXPECT_TRUE(Near(target->texture->GetPixel(1, 1), {1, 0, 0})) << "memory keeps the last copy";
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 3), {0, 0, 1})) << "the screen shows the new picture";
}

TEST_F(GlRendererTest, PropertyBlockOverridesTheMaterialAndChangedVerticesAreUploadedAgain) {
  Camera& cam = AddCamera({0, 0, -5});
  SceneObject& box = AddBox({0, 0, 0}, {2, 2, 2}, Color(1, 1, 1));
  const Vector3 centre = cam.WorldToScreenPoint({0, 0, -1}, kWidth, kHeight);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({centre.x, centre.y}), {1, 1, 1}));

  // Three sources of colour are tried in turn on one box: the material, then a block that
  // overrides it, then the mesh's own vertex colours.
  PropertyBlock block;
  block.SetColor("_Color", Color(0, 0, 1));
  box.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({centre.x, centre.y}), {0, 0, 1})) << "the block's colour wins";

  // An empty block takes the override away. Left in place, the blue would still be applied and the
  // green vertex colours below could not show as plain green.
  box.GetComponent<MeshRenderer>()->SetPropertyBlock(PropertyBlock{});
  Mesh& mesh = box.GetComponent<MeshFilter>()->mesh();
  // One colour per vertex, so the array has to match the length of `vertices`.
  mesh.colors.assign(mesh.vertices.size(), Color(0, 1, 0));
  // Called after the edit: writing to the array is a plain vector assignment that tells the
  // renderer nothing, and this is what marks the mesh as different from what was uploaded.
  mesh.MarkChanged();
  DrawFrame();
  EXPECT_TRUE(Near(PixelAt({centre.x, centre.y}), {0, 1, 0})) << "new vertex colours reach the screen";
}

struct GradeCase {
  const char* name;
  ColorGrade grade;
  Color in, out;
};

class GradeTest : public GlFixture, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTest, VolumeGradesTheWholePicture) {
  const GradeCase& c = GetParam();
  // The clear colour is the input. With nothing else in the scene the whole picture has that one
  // colour, so a single pixel is enough to check the grade.
  AddCamera({0, 0, 0}, c.in);
  PostProcessVolume& v = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
  v.profile = c.grade;
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), c.out, 0.02f));
}

// Worked results: with no saturation, pure red becomes its brightness, 0.299, in every channel.
// One stop up doubles, so 0.2 gives 0.4. The tint multiplies, 0.8 * 0.5 = 0.4. Contrast stretches
// about 0.5, so 0.6 gives 0.5 + 0.1 * 2 = 0.7, 0.4 gives 0.3, and 0.5 stays.
INSTANTIATE_TEST_SUITE_P(
    Grades, GradeTest,
    ::testing::Values(GradeCase{"Identity", ColorGrade{}, {0.6f, 0.3f, 0.1f}, {0.6f, 0.3f, 0.1f}},
                      GradeCase{"NoSaturation", ColorGrade{0, 0, 1, Color::white(), 0, 0}, {1, 0, 0},
                                {0.299f, 0.299f, 0.299f}},
                      GradeCase{"OneStopUp", ColorGrade{1, 1, 1, Color::white(), 0, 0}, {0.2f, 0.3f, 0.4f},
                                {0.4f, 0.6f, 0.8f}},
                      GradeCase{"Tint", ColorGrade{0, 1, 1, Color(1, 0.5f, 0), 0, 0}, {0.8f, 0.8f, 0.8f},
                                {0.8f, 0.4f, 0}},
                      GradeCase{"DoubleContrast", ColorGrade{0, 1, 2, Color::white(), 0, 0}, {0.6f, 0.4f, 0.5f},
                                {0.7f, 0.3f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, AViewDrawnAtHalfScaleIsScaledUpUnderAFullSizeInterface) {
  // A box filling the left half of the view, and a one-pixel-sharp interface quad.
  AddCamera({0, 0, -5}, Color(0, 0, 0));
  // The box spans x -5..0, so its right side lies on the view's middle column whatever the depth,
  // and its left and its top and bottom run past the edges of the view.
  AddBox({-2.5f, 0, 0}, {5, 20, 1}, Color(1, 0, 0));
  scene().CreateObject("Hud").AddComponent<QuadPainter>();
  // The scale and its minimum are changed together, here and again below, so neither frame is
  // drawn with one at half and the other at full.
  world().quality().renderScale = 0.5f;
  world().quality().minRenderScale = 0.5f;
  DrawFrame();
  ASSERT_EQ(frameW_, kWidth) << "the frame keeps the window's size";
  EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), {1, 0, 0}));
  EXPECT_TRUE(Near(Pixel(3 * kWidth / 4, kHeight / 2), {0, 0, 0}));
  EXPECT_TRUE(Near(Pixel(200, 100), {0, 0, 0.5f}, 0.04f)) << "the interface is drawn at full size: its corner pixel";
  EXPECT_TRUE(Near(Pixel(199, 100), {0, 0, 0})) << "and nothing of it outside";

  // The same frame at full size matches away from the box's edge.
  world().quality().renderScale = 1;
  world().quality().minRenderScale = 1;
  // A copy, because the next DrawFrame writes the new picture into frame_.
  const std::vector<uint8_t> half = frame_;
  DrawFrame();
  size_t differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Leaves out the 7 columns 157..163 around the edge.
      if (std::abs(x - kWidth / 2) < 4) continue;  // the edge is softer when scaled up
      const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
      // `i` is the red byte of an RGBA pixel. Red is enough here, as the box is red on black; a
      // difference of up to 8 steps of 255 is let through.
      if (std::abs(half[i] - frame_[i]) > 8) ++differing;
    }
  EXPECT_EQ(differing, 0u);
}

TEST_F(GlRendererTest, SmoothedEdgesBlendAStaircaseAndLeaveFlatAreasAlone) {
  // A white square turned 20 degrees on black: its edges are staircases without smoothing.
  AddCamera({0, 0, -5}, Color(0, 0, 0));
  // The turn matters: an upright square's edges follow the pixel grid and would show no staircase.
  // It is about 84 pixels a side, so its outline is long enough to give far more than the 50
  // blended pixels asked for.
  AddBox({0, 0, 0}, {2, 2, 0.1f}, Color(1, 1, 1)).transform().rotation(Quaternion::Euler(0, 0, 20));
  // Counts the pixels that are neither black nor white. Both colours are pure, so an in-between
  // value can only come from blending at an edge.
  auto partial = [&] {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (const float r = Pixel(x, y).r; r > 0.1f && r < 0.9f) ++count;
    return count;
  };
  DrawFrame();
  // Measured rather than taken as 0, so the check holds even if the plain frame already has a few
  // in-between pixels.
  const int hard = partial();
  const Color centre = Pixel(kWidth / 2, kHeight / 2), corner = Pixel(5, 5);
  world().quality().antiAliasing = 1;
  DrawFrame();
  EXPECT_GT(partial(), hard + 50) << "edge pixels take in-between values";
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), centre, 0.01f)) << "inside the square";
  EXPECT_TRUE(Near(Pixel(5, 5), corner, 0.01f)) << "the background";
}

TEST_F(GlRendererTest, VignetteDarkensCornersNotTheCentre) {
  AddCamera({0, 0, 0}, Color(0.8f, 0.8f, 0.8f));
  scene().CreateObject("Volume").AddComponent<PostProcessVolume>().profile.vignette = 1;
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0.8f, 0.8f, 0.8f}));
  // The corner must fall below half of the 0.8 that the centre keeps.
  EXPECT_LT(Pixel(0, 0).r, 0.4f);
}

TEST_F(GlRendererTest, SunShadowDarkensTheGroundUnderAnObjectOnlyWithShadowsOn) {
  Camera& cam = AddCamera({0, 2, -8});
  cam.transform().rotation(Quaternion::Euler(10, 0, 0));
  AddSun(Quaternion::Euler(90, 0, 0));  // straight down
  AddGround();
  AddBox({0, 3, 0}, {3, 0.2f, 3}, Color(1, 1, 1), "Standard");  // a slab above the camera's eye line
  // The sun shines straight down and the slab spans x -1.5..1.5, so the ground at x 0 is in its
  // shadow and the ground at x 4 is outside it.
  const Vector3 under = cam.WorldToScreenPoint({0, 0, 0}, kWidth, kHeight);
  const Vector3 open = cam.WorldToScreenPoint({4, 0, 0}, kWidth, kHeight);

  // The frame without shadows comes first and gives the brightness to compare with. The same pixel
  // is then read with shadows on, so only the shadow can have changed it.
  world().quality().shadows = false;
  DrawFrame();
  const float unshadowed = PixelAt({under.x, under.y}).g;
  EXPECT_FALSE(gl().stats().shadows);
  world().quality().shadows = true;
  DrawFrame();
  EXPECT_TRUE(gl().stats().shadows);
  EXPECT_LT(PixelAt({under.x, under.y}).g, unshadowed * 0.75f) << "the slab shades the ground below it";
  // The open ground can be held against the value from the other spot because a directional light
  // reaches all of the flat ground at the same angle.
  EXPECT_TRUE(Near(PixelAt({open.x, open.y}), Color(unshadowed, unshadowed, unshadowed), 0.04f))
      << "open ground stays lit";
  // The shadow setting is still on: the sun's low intensity alone makes the renderer leave the
  // pass out, and the statistic tells whether it ran.
  world().settings().sun->intensity = 0.1f;  // the moon: no shadow worth its pass
  DrawFrame();
  EXPECT_FALSE(gl().stats().shadows);
}

TEST_F(GlRendererTest, TheHighLevelSoftensTheShadowEdgeAndTheMiddleOneKeepsItHard) {
  Camera& cam = AddCamera({0, 2, -8});
  cam.transform().rotation(Quaternion::Euler(10, 0, 0));
  AddSun(Quaternion::Euler(90, 0, 0));
  AddGround();
  AddBox({0, 3, 0}, {3, 0.2f, 3}, Color(1, 1, 1), "Standard");
  world().quality().shadows = true;
  // A map stretched far enough that its texels are several pixels wide here: the high
  // level's blend spans one texel.
  world().quality().shadowDistance = 240;
  const Vector3 under = cam.WorldToScreenPoint({0, 0, 0}, kWidth, kHeight);
  const Vector3 open = cam.WorldToScreenPoint({4, 0, 0}, kWidth, kHeight);
  // Pixels along the row from under the slab to open ground that are neither.
  auto between = [&] {
    // Both points lie on the ground at z 0, at the same depth and height, so they share a row and
    // the walk along x crosses the shadow's edge once.
    const int y = static_cast<int>(under.y);
    const float dark = Pixel(static_cast<int>(under.x), y).g, lit = Pixel(static_cast<int>(open.x), y).g;
    int count = 0;
    for (int x = static_cast<int>(under.x); x <= static_cast<int>(open.x); ++x) {
      const float g = Pixel(x, y).g;
      // Counts what lies between 10 % and 90 % of the way from dark to lit. With dark 0.2 and lit
      // 0.6, that is above 0.24 and below 0.56.
      if (g > dark + 0.1f * (lit - dark) && g < lit - 0.1f * (lit - dark)) ++count;
    }
    return count;
  };
  // Only the level differs between the two frames; shadows are on in both.
  world().quality().level = 1;
  DrawFrame();
  const int hard = between();
  EXPECT_LE(hard, 1) << "one comparison per pixel: a hard step";
  world().quality().level = 2;
  DrawFrame();
  // Compared with the count of the hard edge, so the one stray pixel allowed above cannot pass for
  // a gradient.
  EXPECT_GE(between(), hard + 2) << "a filtered comparison: a gradient across the edge";
}

TEST_F(GlRendererTest, SunAndPointLightsBrightenFacesTheyShineOn) {
  AddCamera({0, 0, -5});
  // The three ambient colours are made equal, so a face gets the same 0.1 whichever way it points,
  // and anything above that comes from a lamp.
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0.1f, 0.1f, 0.1f);
  AddBox({0, 0, 0}, {2, 2, 2}, Color(1, 1, 1), "Standard");
  DrawFrame();
  const float ambientOnly = Pixel(kWidth / 2, kHeight / 2).r;
  EXPECT_NEAR(ambientOnly, 0.1f, 0.03f);

  // The front face is at z -1, so this lamp is 2 m from it.
  Light& point = AddLamp({0, 0, -3}, 10, Color(1, 0, 0));
  DrawFrame();
  const Color lit = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.r, ambientOnly + 0.3f) << "the red lamp 2 m in front lights the face";
  // A red lamp adds nothing to green, which stays at the ambient 0.1.
  EXPECT_NEAR(lit.g, 0.1f, 0.05f);
  EXPECT_EQ(gl().stats().pointLights, 1);

  // A second, green lamp adds its own light: each lamp's values reach the pixels.
  Light& green = AddLamp({0.5f, 0, -3}, 10, Color(0, 1, 0));
  DrawFrame();
  const Color both = Pixel(kWidth / 2, kHeight / 2);
  // Red must stay where it was with one lamp: the second lamp adds its light and neither replaces
  // nor dims the first.
  EXPECT_NEAR(both.r, lit.r, 0.03f);
  EXPECT_GT(both.g, ambientOnly + 0.3f);
  // Switched off so that the range check below is about the red lamp alone.
  green.gameObject().SetActive(false);

  // The face is 2 m away and the range now 1.5 m, so the pixel goes back to the ambient value.
  point.range = 1.5f;  // does not reach the face
  DrawFrame();
  EXPECT_NEAR(Pixel(kWidth / 2, kHeight / 2).r, ambientOnly, 0.03f);
}

TEST_F(GlRendererTest, ALampReachingOnlyTheEdgeOfAWideObjectStillLightsThatEdge) {
  Camera& cam = AddCamera({0, 0, -10});
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0.1f, 0.1f, 0.1f);
  SceneObject& wide = AddBox({0, 0, 0}, {8, 2, 2}, Color(1, 1, 1), "Standard");
  // A black highlight colour leaves only diffuse light, so the limits below are not blurred by a
  // lamp's reflection.
  wide.GetComponent<MeshRenderer>()->material()->SetColor("_SpecColor", Color(0, 0, 0));
  AddLamp({30, 0, 0}, 5, Color(0, 1, 0));           // first in the frame's list, reaches nothing
  // The range of 1.6 m covers the 0.5 m to the face but not the 3.8 m to the box's centre. A
  // renderer choosing lamps by the distance to an object's centre would leave this one out and
  // fail here.
  AddLamp({-3.5f, 0, -1.5f}, 1.6f, Color(1, 0, 0));  // 0.5 m from the left of the face, 3.8 m from its centre
  DrawFrame();
  // The statistic counts the frame's lamps, including the green one that lights nothing.
  EXPECT_EQ(gl().stats().pointLights, 2);
  const Vector3 edge = cam.WorldToScreenPoint({-3.5f, 0, -1}, kWidth, kHeight);
  const Color lit = PixelAt({edge.x, edge.y});
  EXPECT_GT(lit.r, 0.4f) << "the red lamp lights the edge it reaches";
  // The green lamp is the first in the list, so a shader given the wrong lamp's values would show
  // here as green.
  EXPECT_NEAR(lit.g, 0.1f, 0.03f) << "the green lamp is out of range";
  EXPECT_NEAR(Pixel(kWidth / 2, kHeight / 2).r, 0.1f, 0.03f) << "the centre is out of the red lamp's range";
}

TEST_F(GlRendererTest, ASpotLightsWhatItsConeTouchesAndNothingBehindIt) {
  Camera& cam = AddCamera({0, 0, -10});
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0.1f, 0.1f, 0.1f);
  // A wide box to the left (x -9..-1) and a small one to the right; the spot stands
  // in front, between them.
  SceneObject& wide = AddBox({-5, 0, 0}, {8, 2, 2}, Color(1, 1, 1), "Standard");
  SceneObject& small = AddBox({3, 0, 0}, {2, 2, 2}, Color(1, 1, 1), "Standard");
  for (SceneObject* o : {&wide, &small}) o->GetComponent<MeshRenderer>()->material()->SetColor("_SpecColor", Color(0, 0, 0));
  Light& spot = AddLamp({0, 0, -2}, 20, Color(1, 0, 0), LightType::Spot);
  // The full angle of the cone, so light reaches 30 degrees to each side of the aim. The range of
  // 20 m covers both boxes, which leaves the cone alone to decide.
  spot.spotAngle = 60;
  auto red = [&](Vector3 at) {
    const Vector3 p = cam.WorldToScreenPoint(at, kWidth, kHeight);
    return PixelAt({p.x, p.y}).r;
  };
  // Points on the front faces, at z -1. Seen from the spot at z -2, with angles taken from +z, the
  // wide box's inner edge is 52 degrees to the left, its middle 79 degrees to the left, and the
  // small face 72 degrees to the right.
  const Vector3 wideEdge{-1.3f, 0, -1}, wideMiddle{-5, 0, -1}, smallFace{3, 0, -1};
  struct Case {
    Vector3 aim;
    bool edgeLit, smallLit;
    const char* what;
  } cases[] = {
      {{0, 0, -1}, false, false, "aimed away from both"},
      {{3, 0, 2}, false, true, "aimed at the small box"},
      // 30 degrees to the left: the cone holds the wide box's inner end, not its middle
      // and not the middle of its bounds.
      {{-0.5f, 0, 0.866f}, true, false, "the cone grazing the wide box's end"},
  };
  for (const Case& c : cases) {
    spot.transform().rotation(Quaternion::LookRotation(c.aim));
    DrawFrame();
    // Both sides are yes or no, so a surface that is lit when it should be dark fails as well as
    // the reverse.
    EXPECT_EQ(red(wideEdge) > 0.3f, c.edgeLit) << c.what << ": " << red(wideEdge);
    EXPECT_LT(red(wideMiddle), 0.15f) << c.what;
    EXPECT_EQ(red(smallFace) > 0.3f, c.smallLit) << c.what << ": " << red(smallFace);
  }
}

TEST_F(GlRendererTest, HighlightAddsTheSpecularColourOnlyWhereItIsNotBlack) {
  AddCamera({0, 0, -5});
  // With no ambient light, what the pixel shows is the sun's diffuse part plus the highlight.
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0, 0, 0);
  Light& sun = AddSun();  // shines along +z, from behind the camera
  sun.intensity = 0.5f;
  SceneObject& box = AddBox({0, 0, 0}, {2, 2, 2}, Color(0.4f, 0.4f, 0.4f), "Standard");
  Material& m = *box.GetComponent<MeshRenderer>()->material();
  m.SetFloat("_Glossiness", 0.2f);
  m.SetColor("_SpecColor", Color(0, 0, 0));
  DrawFrame();
  const Color matte = Pixel(kWidth / 2, kHeight / 2);
  // The face looks straight at the sun, so its diffuse light is the colour times the intensity,
  // 0.4 * 0.5 = 0.2.
  EXPECT_TRUE(Near(matte, {0.2f, 0.2f, 0.2f}, 0.03f)) << "a black highlight colour: diffuse only";

  m.SetColor("_SpecColor", Color(0, 1, 0));
  DrawFrame();
  const Color shiny = Pixel(kWidth / 2, kHeight / 2);
  // Red must stay at the matte value: the highlight adds its own colour, here pure green, and not
  // white.
  EXPECT_NEAR(shiny.r, matte.r, 0.03f);
  EXPECT_GT(shiny.g, matte.g + 0.3f) << "the face points at the eye and the sun: a green highlight";

  // The green highlight colour is still set, so only the level can bring the picture back to the
  // matte one.
  world().quality().level = 0;  // the lowest level leaves highlights out
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), matte, 0.03f));
}

// The sheen mirrors the sky (here the horizon's colour: the face's reflection runs
// level) by a fresnel share: a coat mostly near the rim, chrome on its face too.
TEST_F(GlRendererTest, SheenMirrorsTheSkyNearARoundBodysRimAndAllOverAsChrome) {
  Camera& cam = AddCamera({0, 0, -5});
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0, 0, 0.5f);
  world().settings().fogColor = Color(0, 0, 0.5f);
  SceneObject& ball = scene().CreateObject("Ball");
  ball.AddComponent<MeshFilter>().sharedMesh = Meshes::Sphere(1.5f, 24, 32);
  auto paint = std::make_shared<Material>("Standard");
  // The paint has no blue and its highlight is black, so blue seen on the ball comes from the
  // mirrored sky and not from the blue ambient light on the paint.
  paint->color({0.3f, 0, 0, 1});
  paint->SetColor("_SpecColor", Color(0, 0, 0));
  ball.AddComponent<MeshRenderer>().sharedMaterial(paint);
  // Just inside the silhouette, where the surface turns away from the eye.
  const Vector3 rim = cam.WorldToScreenPoint({1.4f, 0, -0.4f}, kWidth, kHeight);
  auto blueAt = [&](Vector2 p) { return PixelAt(p).b; };
  const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f}, edge{rim.x, rim.y};
  DrawFrame();
  // Rim and face are measured without sheen first, and the checks below compare with these two
  // values.
  const float rimPlain = blueAt(edge), facePlain = blueAt(centre);

  paint->SetFloat("_Sheen", 0.62f);  // a car's coat
  DrawFrame();
  EXPECT_GT(blueAt(edge), rimPlain + 0.15f) << "the sky shows in the coat near the rim";
  EXPECT_NEAR(blueAt(centre), facePlain, 0.1f) << "the face looking at the eye mostly keeps its colour";

  paint->SetFloat("_Sheen", 1);  // chrome
  DrawFrame();
  EXPECT_GT(blueAt(centre), facePlain + 0.3f) << "chrome mirrors the sky face on";

  world().quality().level = 0;  // the lowest level leaves the sheen out, as it does highlights
  DrawFrame();
  // The sheen is still at 1 here, so the level alone must have taken it away.
  EXPECT_NEAR(blueAt(edge), rimPlain, 0.03f);
}

TEST_F(GlRendererTest, EmissionAddsOnlyWhenSwitchedOnOrOnEmissiveShaders) {
  AddCamera({0, 0, -5});
  // No ambient light and no lamps: a surface that does not emit is black.
  world().settings().ambientSkyColor = world().settings().ambientEquatorColor =
      world().settings().ambientGroundColor = Color(0, 0, 0);
  SceneObject& box = AddBox({0, 0, 0}, {2, 2, 2}, Color(1, 1, 1), "Standard");
  Material* m = box.GetComponent<MeshRenderer>()->material();
  m->SetColor("_EmissionColor", Color(0, 0.5f, 0));
  m->SetFloat("_Intensity", 2);
  DrawFrame();
  // Colour and intensity are already set, so this shows that they do nothing without the switch.
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 0, 0})) << "_Emission is 0";
  m->SetInt("_Emission", 1);
  DrawFrame();
  // 0.5 green times an intensity of 2 gives 1.
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 1, 0})) << "colour × intensity";

  // This material never sets _Emission: its shader emits without the switch. 0.25 red times 4
  // gives 1.
  auto lamp = std::make_shared<Material>("Emissive");
  lamp->SetColor("_EmissionColor", Color(0.25f, 0, 0));
  lamp->SetFloat("_Intensity", 4);
  box.GetComponent<MeshRenderer>()->sharedMaterial(lamp);
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {1, 0, 0}));
}

TEST_F(GlRendererTest, TransparentGeometryBlendsOverWhatIsBehind) {
  AddCamera({0, 0, -5}, Color(0, 0, 0));
  AddBox({0, 0, 2}, {4, 4, 0.5f}, Color(0, 0, 1));
  SceneObject& glass = AddBox({0, 0, 0}, {2, 2, 0.1f}, Color(1, 0, 0, 0.5f), "Unlit");
  // Queue 3000 is the transparent range. Drawn as an opaque object, the red box would hide the
  // blue one instead of mixing half and half with it.
  glass.GetComponent<MeshRenderer>()->material()->renderQueue = 3000;
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0.5f, 0, 0.5f}, 0.04f));
}

// A cockpit camera riding on the eye: its opaque parts are drawn first, so the world
// behind them is never shaded, yet it must look as if drawn over the world.
TEST_F(GlRendererTest, AnOverlayRidingOnTheCameraStaysInFrontAndItsGlassBlendsOverTheWorld) {
  Camera& eye = AddCamera({0, 0, -10}, Color(0.2f, 0.2f, 0.2f));
  eye.cullingMask = Layers::Everything & ~Layers::Mask(Layers::Cockpit);
  SceneObject& cockpitObject = scene().CreateObject("Cockpit camera");
  // With `false` the object keeps its local position, so it takes on the eye's place and
  // direction. Both cameras then see a point on the same pixel, which is why the eye's projection
  // serves for all the samples.
  cockpitObject.transform().SetParent(&eye.transform(), false);
  Camera& cockpit = cockpitObject.AddComponent<Camera>();
  // Clears the depth but keeps the colour: the world's picture stays, and the nearer wall's depth
  // no longer hides the dashboard.
  cockpit.clearFlags = CameraClearFlags::Depth;
  // One more than the eye's depth puts this camera after the eye, so its parts belong on top of
  // the world.
  cockpit.depth = eye.depth + 1;
  cockpit.cullingMask = Layers::Mask(Layers::Cockpit);
  // The world's wall stands nearer than the dashboard and the glass: it must not cut in.
  AddBox({0, -0.4f, -8.5f}, {3, 1, 0.05f}, Color(1, 0, 0));
  AddBox({0, -0.4f, -8}, {1, 0.4f, 0.1f}, Color(0, 1, 0)).layer(Layers::Cockpit);
  SceneObject& glass = AddBox({0, 0.4f, -8}, {0.6f, 0.3f, 0.05f}, Color(0, 0, 1, 0.5f));
  glass.layer(Layers::Cockpit);
  glass.GetComponent<MeshRenderer>()->material()->renderQueue = 3000;
  // Yellow behind blue glass at alpha 0.5 gives (0.5, 0.5, 0.5). Had the glass been blended before
  // the world was drawn, the yellow would be missing from the mix.
  AddBox({0, 0, 0}, {8, 8, 0.1f}, Color(1, 1, 0));  // the world seen through the glass
  auto at = [&](Vector3 p) {
    const Vector3 s = eye.WorldToScreenPoint(p, kWidth, kHeight);
    return PixelAt({s.x, s.y});
  };

  DrawFrame();
  EXPECT_TRUE(Near(at({0, -0.4f, -8.05f}), {0, 1, 0})) << "the dashboard over the nearer wall";
  EXPECT_TRUE(Near(at({0.8f, -0.4f, -8.5f}), {1, 0, 0})) << "the wall beside the dashboard";
  EXPECT_TRUE(Near(at({0, 0.4f, -8}), {0.5f, 0.5f, 0.5f}, 0.04f)) << "the glass over the world";
  // The yellow wall reaches 4 m from the middle, while the view at that distance reaches nearly 6
  // m up, so the corner shows neither box nor overlay.
  EXPECT_TRUE(Near(Pixel(2, kHeight - 3), {0.2f, 0.2f, 0.2f})) << "the eye's background where nothing stands";
}

TEST_F(GlRendererTest, SkyMaterialBlendsNightToDayAndTints) {
  Camera& cam = AddCamera({0, 0, 0});
  cam.clearFlags = CameraClearFlags::Skybox;
  auto sky = std::make_shared<Material>("Sky");
  world().settings().skybox = sky;
  sky->SetFloat("_Blend", 0);
  DrawFrame();
  // Taken near the top of the screen, away from the horizon, and at the same pixel as the day
  // sample, so only _Blend differs between the two.
  const Color night = Pixel(kWidth / 2, kHeight - 2);
  sky->SetFloat("_Blend", 1);
  DrawFrame();
  const Color day = Pixel(kWidth / 2, kHeight - 2);
  EXPECT_LT(night.b + night.g + night.r, 0.4f);
  EXPECT_GT(day.b, night.b + 0.4f);
  sky->SetFloat("_Blend2", 1);
  DrawFrame();
  const Color sunset = Pixel(kWidth / 2, kHeight / 2 + 2);  // near the horizon
  EXPECT_GT(sunset.r, sunset.b) << "the sunset glow is warm at the horizon";
  // The sunset is switched off again before the tint is tested. A black tint must then turn the
  // sky black.
  sky->SetFloat("_Blend2", 0);
  sky->SetColor("_TintColor", Color(0, 0, 0));
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 2), {0, 0, 0}));
}

TEST_F(GlRendererTest, TheSunGlowsWhereverItsGlowReachesTheView) {
  // 320x240 with a 60 degree field: the view's corners are 43.9 degrees off its middle.
  Camera& cam = AddCamera({0, 0, 0});
  cam.clearFlags = CameraClearFlags::Skybox;
  world().settings().skybox = std::make_shared<Material>("Sky");
  world().settings().skybox->SetFloat("_Blend", 1);
  Light& sun = AddSun();
  const float rad = 3.14159265f / 180;
  // Towards the sun: `degrees` off the view's middle, on the line through its top-right corner.
  auto towardsCorner = [&](float degrees) {
    // The corner of a 4:3 view lies in the direction (0.8, 0.6), which has length 1, so the result
    // is a unit vector for every angle. At 90 degrees it is (0.8, 0.6, 0), straight across the
    // view.
    return Vector3{0.8f * std::sin(degrees * rad), 0.6f * std::sin(degrees * rad), std::cos(degrees * rad)};
  };
  struct Case {
    Vector3 toSun;
    int x, y;  // the pixel to look at
    bool glows;
    const char* what;
  } cases[] = {
      {{0, 0, 1}, kWidth / 2, kHeight / 2, true, "straight ahead"},
      {towardsCorner(40), kWidth - 12, kHeight - 9, true, "inside the top-right corner"},
      {towardsCorner(46.3f), kWidth - 1, kHeight - 1, true, "2.4 degrees beyond the corner: its glow reaches in"},
      {towardsCorner(90), kWidth - 1, kHeight - 1, false, "far off"},
  };
  for (const Case& c : cases) {
    // A light's rotation says where it shines, the opposite of where it is seen, hence the -1.
    sun.transform().rotation(Quaternion::LookRotation(c.toSun * -1.0f));
    DrawFrame();
    // The day sky there is clearly blue (red at most 0.68); the glow takes it near white.
    const Color p = Pixel(c.x, c.y);
    // Compares yes with no, so the last row also proves that the glow does not spread over the
    // whole sky.
    EXPECT_EQ(p.r > 0.85f, c.glows) << c.what << ": " << p.r;
  }
}

TEST_F(GlRendererTest, SkyDomeBlendsItsTwoTextures) {
  AddCamera({0, 0, -5});
  SceneObject& dome = AddBox({0, 0, 0}, {4, 4, 4}, Color(1, 1, 1));
  auto m = std::make_shared<Material>("SkyDome");
  // Textures of one colour each, so the result does not depend on which part of them the pixel
  // samples.
  m->SetTexture("_Texture01", Texture::Solid(Color(1, 0, 0)));
  m->SetTexture("_Texture02", Texture::Solid(Color(0, 0, 1)));
  m->SetFloat("_Blend", 0.25f);
  dome.GetComponent<MeshRenderer>()->sharedMaterial(m);
  DrawFrame();
  // A blend of 0.25 takes three quarters of the first texture and one quarter of the second.
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0.75f, 0, 0.25f}));
}

// A sky camera behind the view: drawn as a backdrop (after the view's opaque objects,
// into the pixels they leave) the picture is the same as drawn first.
TEST_F(GlRendererTest, ABackdropCameraLooksTheSameAsOneDrawnFirst) {
  Camera& sky = AddCamera({0, 0, -5}, Color(0, 1, 0));
  // The low depth puts the sky camera before the view, whose own clear touches only the depth and
  // so keeps the sky's picture.
  sky.depth = -10;
  sky.cullingMask = Layers::Mask(Layers::SkyDome);
  // The box spans y 0..20 with the camera at y 0, so its lower side lies on the view's middle row:
  // blue above it, the sky camera's green clear below.
  SceneObject& far = AddBox({0, 10, 20}, {60, 20, 1}, Color(0, 0, 1));  // the upper half of the view
  far.layer(Layers::SkyDome);
  Camera& view = AddCamera({0, 0, -5});
  view.clearFlags = CameraClearFlags::Depth;
  view.cullingMask = Layers::Everything & ~Layers::Mask(Layers::SkyDome);
  AddBox({-2, 0, 0}, {3, 10, 1}, Color(1, 0, 0));  // the left of the view, in front of the sky
  SceneObject& glass = AddBox({2, 1.5f, 0}, {1, 1, 1}, Color(1, 1, 1), "Transparent");  // over the sky
  glass.GetComponent<MeshRenderer>()->sharedMaterial()->color(Color(1, 1, 1, 0.5f));
  std::vector<uint8_t> frames[2];
  for (bool backdrop : {false, true}) {
    SCOPED_TRACE(backdrop ? "backdrop" : "drawn first");
    sky.backdrop = backdrop;
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(kWidth / 8, kHeight / 2), {1, 0, 0})) << "the view's box";
    EXPECT_TRUE(Near(Pixel(kWidth * 7 / 8, kHeight * 7 / 8), {0, 0, 1})) << "the sky's";
    EXPECT_TRUE(Near(Pixel(kWidth * 7 / 8, kHeight / 8), {0, 1, 0})) << "the sky camera's clear";
    EXPECT_EQ(gl().stats().cameras, 2);
    // `false` indexes 0 and `true` 1, so the two frames are kept side by side for the comparison
    // after the loop.
    frames[backdrop] = frame_;
  }
  // The frames must match byte for byte. The glass is the hard part: as a backdrop, the sky has to
  // be drawn after the opaque box but before anything transparent blends over it.
  EXPECT_EQ(frames[0], frames[1]) << "glass over the sky blends over it either way";
}

TEST_F(GlRendererTest, FlaresParticlesAndTextDrawWhereTheyAre) {
  AddCamera({0, 0, -10}, Color(0, 0, 0));
  // Counts the bright pixels in columns x0 up to but not including x1, so neighbouring ranges
  // share no column.
  auto litPixels = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = x0; x < x1; ++x)
        if (Pixel(x, y).r + Pixel(x, y).g + Pixel(x, y).b > 0.3f) ++n;
    return n;
  };
  SceneObject& flareObject = scene().CreateObject("Flare");
  flareObject.transform().position({-3, 0, 0});
  LensFlare& flare = flareObject.AddComponent<LensFlare>();
  flare.size = 2;
  flare.color = Color(1, 0.8f, 0.2f);

  SceneObject& sparks = scene().CreateObject("Sparks");
  sparks.transform().position({0, 0, 0});
  ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  // Stopped, so the system holds just the five particles emitted by hand. Without speed or gravity
  // they stay where they were emitted, and the lifetime of 100 s outlasts the test.
  ps.Stop();
  ps.gravity = Vector3::zero();
  ps.startSpeed = 0;
  ps.startSize = 0.5f;
  ps.startLifetime = 100;
  ps.Emit(5);

  SceneObject& label = scene().CreateObject("Label");
  label.transform().position({3, 0, 0});
  TextMesh& text = label.AddComponent<TextMesh>();
  text.text = "88";
  text.characterSize = 2;

  DrawFrame();
  const int third = kWidth / 3;
  EXPECT_GT(litPixels(0, third), 50) << "flare";
  EXPECT_GT(litPixels(third, 2 * third), 20) << "particles";
  EXPECT_GT(litPixels(2 * third, kWidth), 50) << "text";

  // Each of the three is emptied in its own way while its object stays active, so a leftover glow,
  // particle or glyph would show in the count.
  flare.brightness = 0;
  ps.Clear();
  text.text.clear();
  DrawFrame();
  EXPECT_EQ(litPixels(0, kWidth), 0) << "nothing left to draw";
}

TEST_F(GlRendererTest, ALampsGlareSpreadsPastItsLensNearAndStillReadsFarAway) {
  Camera& cam = AddCamera({0, 0, 0}, Color(0, 0, 0));
  // Far enough that the lamp at 300 m is not cut off.
  cam.farClipPlane = 1000;
  SceneObject& lamp = scene().CreateObject("Headlight");
  LensFlare& flare = lamp.AddComponent<LensFlare>();
  flare.size = 0.3f;
  struct Case {
    float distance;  // m
    float beyond;    // lit pixels are counted this many lens radii (at least a pixel) out
    int least;       // lit pixels counted
  } cases[] = {
      {8, 2, 60},     // the glare reaches well past the lens
      {300, 0, 12},   // a lens under a pixel across still shows as a small glow
  };
  for (const Case& k : cases) {
    lamp.transform().position({0, 0, k.distance});
    DrawFrame();
    const Vector3 c = cam.WorldToScreenPoint(lamp.transform().position(), kWidth, kHeight);
    const Vector3 edge = cam.WorldToScreenPoint(lamp.transform().position() + Vector3{flare.size * 0.5f, 0, 0}, kWidth, kHeight);
    // At 8 m the lens has a radius of about 4 pixels, so counting starts about 8 pixels out. At
    // 300 m the radius is a tenth of a pixel and is raised to 1, but `beyond` is 0, so every lit
    // pixel counts.
    const float from = k.beyond * std::max(edge.x - c.x, 1.0f);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const float dx = static_cast<float>(x) - c.x, dy = static_cast<float>(y) - c.y;
        // Compares squared distances, which needs no square root.
        if (dx * dx + dy * dy >= from * from && Pixel(x, y).grayscale() > 0.02f) ++lit;
      }
    EXPECT_GT(lit, k.least) << "at " << k.distance << " m, from " << from << " px out";
  }
}

TEST_F(GlRendererTest, ScreenshotIsThePresentedFrameTopRowFirst) {
  AddCamera({0, 0, 0}, Color(0, 0, 0));
  scene().CreateObject("Hud").AddComponent<QuadPainter>();
  DrawFrame();
  const std::string path = (std::filesystem::temp_directory_path() / "trevolant_render_shot.png").string();
  // Removes a file left by an earlier run, so the image loaded below can only be the one saved
  // now.
  std::remove(path.c_str());
  ASSERT_TRUE(world().SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  // The 4 asks for four channels whatever the file holds, which the indexing below relies on; `n`
  // receives the file's own count. The buffer belongs to the caller until stbi_image_free.
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // The green quad spans y 50..79 from the bottom: image rows h-80..h-51 from the top.
  auto at = [&](int x, int yFromTop) {
    const unsigned char* p = png + (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  };
  // Row 240 - 65 = 175 lies within the quad's image rows 160..189. The next check reads row 65,
  // which would be green if the picture were saved upside down.
  EXPECT_TRUE(Near(at(120, kHeight - 65), {0, 1, 0}));
  EXPECT_TRUE(Near(at(120, 65), {0, 0, 0}));
  EXPECT_EQ(at(5, 5).a, 1.0f) << "the picture is opaque";
  stbi_image_free(png);
  std::remove(path.c_str());
}

TEST_F(GlRendererTest, AFrameDrawnStraightIntoTheWindowMatchesTheKeptOne) {
  // Sky, lit geometry and an interface quad, with and without a colour grade.
  world().settings().skybox = std::make_shared<Material>("Sky");
  world().settings().skybox->SetFloat("_Blend", 1);
  Camera& cam = AddCamera({0, 1, -6});
  cam.clearFlags = CameraClearFlags::Skybox;
  AddBox({0, 0, 0}, {2, 2, 2}, Color(0.8f, 0.3f, 0.2f), "Standard");
  AddSun();
  scene().CreateObject("Hud").AddComponent<QuadPainter>();
  PostProcessVolume& grade = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
  for (const bool graded : {false, true}) {
    grade.enabled(graded);
    // Set in both passes, but it has an effect only when the volume is enabled.
    grade.profile.saturation = 0.5f;
    // Set again on every pass, because the previous one ended with it off. The kept frame is the
    // reference for the one drawn straight into the window.
    gl().keepLastFrame = true;
    DrawFrame();
    const std::vector<uint8_t> kept = frame_;

    gl().keepLastFrame = false;
    // Without this the swap could take the frame away before DrawFrame reads it back.
    gl().swapOnPresent = false;  // the back buffer holds the frame until a swap
    DrawFrame();
    ASSERT_EQ(frame_.size(), kept.size());
    size_t differing = 0;
    for (size_t i = 0; i < kept.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(frame_[i + c]) - static_cast<int>(kept[i + c])) > 1) {
          ++differing;
          break;
        }
    EXPECT_EQ(differing, 0u) << (graded ? "graded" : "ungraded");
    EXPECT_TRUE(Near(Pixel(120, 65), {0, 1, 0})) << "the interface is drawn over the scene";

    gl().swapOnPresent = true;
    // Draws another frame with swapping back on. FinishSwap then carries out the swap that may
    // still be waiting, after which reading must fail rather than return old pixels.
    Step(1);
    gl().FinishSwap();
    std::vector<uint8_t> gone;
    int w = 0, h = 0;
    EXPECT_FALSE(gl().ReadLastFrame(gone, w, h)) << "a swapped back buffer is not the frame any more";
  }
}

// Counts the draw calls the renderer had sent for the frame under way at each swap.
class SwapRecorder : public GlSurface {
 public:
  // Keeps a reference and does not own the window, which must outlive this object.
  explicit SwapRecorder(GlSurface& window) : window_(window) {}
  int drawableWidth() const override { return window_.drawableWidth(); }
  int drawableHeight() const override { return window_.drawableHeight(); }
  void SwapBuffers() override {
    // Recorded before the call is passed on. `renderer` is used without a check, so it must be set
    // before the first swap; it cannot come through the constructor, as the renderer is itself
    // created from this surface.
    drawsAtSwap.push_back(renderer->stats().drawCalls);
    window_.SwapBuffers();
  }
  const GlRenderer* renderer = nullptr;
  std::vector<int> drawsAtSwap;

 private:
  GlSurface& window_;
};

TEST_F(GlRendererTest, TheLastFrameIsSwappedBeforeTheWindowIsDrawnIntoAndNoSooner) {
  AddCamera({0, 1, -6});
  AddBox({0, 0, 0}, {2, 2, 2}, Color(0.8f, 0.3f, 0.2f));
  SwapRecorder surface(*window_);
  std::string error;
  std::unique_ptr<GlRenderer> recorded = GlRenderer::Create(surface, &error);
  ASSERT_TRUE(recorded) << error;
  // Taken before the unique_ptr is moved away below. The move hands over ownership and leaves the
  // renderer at the same address, so the pointer stays good.
  surface.renderer = recorded.get();
  recorded->keepLastFrame = false;
  world().SetBackend(std::move(recorded));
  // The fixture's renderer has just been replaced, so its pointer is cleared and gl() must not be
  // used in the rest of this test.
  gl_ = nullptr;
  // The renderer goes before the surface it swaps.
  struct Release {
    RenderWorld& world;
    // `release` is declared after `surface` and so is destroyed before it, also when an ASSERT
    // leaves the test early. The renderer is gone by the time the surface it refers to is
    // destroyed.
    ~Release() { world.SetBackend(nullptr); }
  } release{world()};
  for (const bool smoothed : {false, true}) {
    // Smoothed, the cameras draw off-screen and the window is first drawn into by the
    // smoothing pass; otherwise they draw into the window's back buffer.
    world().quality().antiAliasing = smoothed ? 1 : 0;
    // Forgets the swaps of the previous pass, which were made under the other setting.
    surface.drawsAtSwap.clear();
    Step(3);
    // A frame's swap waits until the next frame needs the window, so three steps need not give
    // three swaps. The check also keeps the loop below from passing on an empty list.
    ASSERT_GE(surface.drawsAtSwap.size(), 2u);
    for (const int draws : surface.drawsAtSwap)
      if (smoothed)
        EXPECT_GT(draws, 0) << "the scene drawn off-screen is sent before the last frame is swapped";
      else
        EXPECT_EQ(draws, 0) << "the last frame is swapped before its back buffer is drawn into";
  }
}

}  // namespace
}  // namespace tv::test
