// Copies of one mesh with one material go out as instanced calls: each copy must
// still land where its own transform puts it, with its own block's colour.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/core/SceneObject.h"

namespace tv::test {
namespace {

class GlBatchingTest : public GlFixture {
 protected:
  SceneObject& AddCopy(Vector3 centre, const MeshPtr& mesh, const MaterialPtr& material) {
    SceneObject& o = scene().CreateObject("Copy");
    o.transform().position(centre);
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    o.AddComponent<MeshRenderer>().sharedMaterial(material);
    return o;
  }
  Color At(const Camera& cam, Vector3 world) const {
    const Vector3 s = cam.WorldToScreenPoint(world, kWidth, kHeight);
    return PixelAt({s.x, s.y});
  }
};

TEST_F(GlBatchingTest, SharedMeshAndMaterialDrawOncePerStateEachCopyInItsPlace) {
  Camera& cam = AddCamera({0, 0, -12});
  const MeshPtr box = Meshes::Box({0.6f, 0.6f, 0.6f});
  auto white = std::make_shared<Material>("Unlit");
  white->color(Color(1, 1, 1));
  const float xs[] = {-6, -4, -2, 0, 2, 4, 6};
  std::vector<SceneObject*> copies;
  for (float x : xs) copies.push_back(&AddCopy({x, 0, 0}, box, white));

  PropertyBlock red, alsoRed, green;
  red.SetColor("_Color", Color(1, 0, 0));
  alsoRed.SetColor("_Color", Color(1, 0, 0));
  green.SetColor("_Color", Color(0, 1, 0));
  copies[1]->GetComponent<MeshRenderer>()->SetPropertyBlock(red);
  copies[5]->GetComponent<MeshRenderer>()->SetPropertyBlock(alsoRed);
  copies[3]->GetComponent<MeshRenderer>()->SetPropertyBlock(green);
  // Mirrored: its triangles wind the other way, so it cannot share the others' call.
  copies[6]->transform().localScale({-1, 1, 1});

  DrawFrame();
  const Color expected[] = {{1, 1, 1}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 1, 1}};
  for (size_t i = 0; i < std::size(xs); ++i)
    EXPECT_TRUE(Near(At(cam, {xs[i], 0, -0.4f}), expected[i])) << "copy " << i;
  EXPECT_TRUE(Near(At(cam, {-5, 0, -0.4f}), {0, 0, 0})) << "nothing drawn between the copies";
  EXPECT_TRUE(Near(At(cam, {5, 0, -0.4f}), {0, 0, 0}));
  EXPECT_EQ(gl().stats().instances, 7);
  EXPECT_EQ(gl().stats().drawCalls, 4) << "plain, red (two equal blocks), green, mirrored";

  // Moving one copy moves only that copy.
  copies[0]->transform().position({-6, 3, 0});
  DrawFrame();
  EXPECT_TRUE(Near(At(cam, {-6, 0, -0.4f}), {0, 0, 0}));
  EXPECT_TRUE(Near(At(cam, {-6, 3, -0.4f}), {1, 1, 1}));
  EXPECT_TRUE(Near(At(cam, {-2, 0, -0.4f}), {1, 1, 1}));
}

TEST_F(GlBatchingTest, TransparentCopiesStayOneCallEachBackToFront) {
  Camera& cam = AddCamera({0, 0, -10});
  const MeshPtr quad = Meshes::Box({2, 2, 0.1f});
  auto glass = std::make_shared<Material>("Unlit");
  glass->color(Color(1, 1, 1, 0.5f));
  glass->renderQueue = 3000;
  SceneObject& nearCopy = AddCopy({0, 0, 0}, quad, glass);
  SceneObject& farCopy = AddCopy({0, 0, 2}, quad, glass);
  PropertyBlock blue, red;
  blue.SetColor("_Color", Color(0, 0, 1, 0.5f));
  red.SetColor("_Color", Color(1, 0, 0, 0.5f));
  nearCopy.GetComponent<MeshRenderer>()->SetPropertyBlock(blue);
  farCopy.GetComponent<MeshRenderer>()->SetPropertyBlock(red);
  DrawFrame();
  // Far red first, then near blue over it: blue 0.5, red 0.25.
  const Color c = At(cam, {0, 0, -0.2f});
  EXPECT_TRUE(Near(c, {0.25f, 0, 0.5f}, 0.05f));
  EXPECT_EQ(gl().stats().drawCalls, 2);
}

// The opaque geometry goes to the driver in pieces while it is sent; every piece must
// still land in the one picture.
TEST_F(GlBatchingTest, ManyDrawsAreHandedOverInPiecesAndAllLand) {
  Camera& cam = AddCamera({0, 0, -16});
  const MeshPtr box = Meshes::Box({0.5f, 0.5f, 0.5f});
  std::vector<Vector3> centres;
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 15; ++col) centres.push_back({col - 7.0f, row - 7.0f, 0});
  for (size_t i = 0; i < centres.size(); ++i) {
    // A material each: one call per box.
    auto m = std::make_shared<Material>("Unlit");
    m->color(i % 2 ? Color(1, 0, 0) : Color(0, 0, 1));
    AddCopy(centres[i], box, m);
  }
  DrawFrame();
  ASSERT_EQ(gl().stats().drawCalls, 225);
  EXPECT_GE(gl().stats().handOvers, 2);
  for (size_t i = 0; i < centres.size(); ++i)
    EXPECT_TRUE(Near(At(cam, centres[i] - Vector3{0, 0, 0.25f}), i % 2 ? Color(1, 0, 0) : Color(0, 0, 1))) << "box " << i;
}

TEST_F(GlBatchingTest, ShadowCastersSharingAMeshEachShadeTheirOwnPatch) {
  Camera& cam = AddCamera({0, 6, -10});
  cam.transform().rotation(Quaternion::Euler(35, 0, 0));
  AddSun(Quaternion::Euler(90, 0, 0));  // straight down
  AddGround();
  // Small posts, high up and out of the picture's centre line, over three patches.
  const MeshPtr post = Meshes::Box({1.5f, 0.2f, 1.5f});
  auto grey = std::make_shared<Material>("Standard");
  for (float x : {-4.0f, 0.0f, 4.0f}) AddCopy({x, 2.5f, 4}, post, grey);
  world().quality().shadows = true;
  DrawFrame();
  ASSERT_TRUE(gl().stats().shadows);
  const float open = At(cam, {-2, 0, 4}).g;
  for (float x : {-4.0f, 0.0f, 4.0f}) EXPECT_LT(At(cam, {x, 0, 4}).g, open * 0.75f) << "under the post at x " << x;
  EXPECT_NEAR(At(cam, {2, 0, 4}).g, open, 0.04f) << "between posts the ground stays lit";
}

}  // namespace
}  // namespace tv::test
