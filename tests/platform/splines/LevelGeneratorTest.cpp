/*
 * Generates roads from a handful of path points and checks both ways of finishing them: a few
 * segments per frame through Step, or all at once through FinishNow. The fixture puts the path and
 * the generator on one object and links them; a test then sets the points and the segment count
 * before StartGeneration. Finished segments keep their colliders for driving, while drawing passes
 * to larger chunks that must show the same geometry. A path too short for the request must end in
 * an error and never in `ready`.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/splines/CustomPathGenerator.h"
#include "platform/splines/LevelGenerator.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class LevelGeneratorTest : public test::EngineFixture {
 protected:
  // Physics and the renderer are installed on the engine before any road is generated, since the
  // tests look at mesh colliders and at the render world's list. The points stay unset here, so
  // each test must supply them.
  void SetUp() override {
    InstallPhysics(engine());
    InstallRenderer(engine());
    SceneObject& o = scene().CreateObject("Road");
    path = &o.AddComponent<CustomPathGenerator>();
    generator = &o.AddComponent<LevelGenerator>();
    generator->customPath = *path;
  }
  CustomPathGenerator* path = nullptr;
  LevelGenerator* generator = nullptr;
};

TEST_F(LevelGeneratorTest, BuildsTheAskedSegmentsOverFramesInOrderWithPercentZeroAtTheFirst) {
  path->points = {{{0, 0, 0}}, {{200, 0, 0}}, {{200, 0, 200}}, {{0, 0, 200}}};
  generator->finiteSegmentsCount = 30;
  std::vector<int> order;
  generator->onSegmentBuilt = [&](SceneObject& s, int index) {
    // The segment is still inactive inside the callback, so a listener can finish setting it up
    // before it wakes.
    EXPECT_FALSE(s.activeSelf()) << "handed over before it wakes";
    order.push_back(index);
  };
  generator->StartGeneration();
  EXPECT_FALSE(generator->ready);
  EXPECT_EQ(generator->generationProgress, 0);
  int frames = 0;
  float last = 0;
  // The limit of 100 frames turns a generator that never finishes into a failed assertion instead
  // of an endless loop.
  while (!generator->ready && frames < 100) {
    Step();
    ++frames;
    EXPECT_GE(generator->generationProgress, last);
    last = generator->generationProgress;
  }
  ASSERT_TRUE(generator->ready);
  // This is a division rounded up. With 4 segments per frame, for example, (30 + 3) / 4 gives 8
  // frames, the last of which builds only 2.
  EXPECT_EQ(frames, (30 + generator->segmentsPerFrame - 1) / generator->segmentsPerFrame);
  EXPECT_EQ(generator->generationProgress, 1);
  ASSERT_EQ(order.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  // Segment 0 starts at percent 0, which is the path's first point.
  EXPECT_LT((generator->segments()[0]->transform().position() - Vector3{0, 0, 0}).magnitude(), 1e-3f);
  EXPECT_LT((generator->Evaluate(0).position - Vector3{0, 0, 0}).magnitude(), 1e-3f);
  for (const Ref<SceneObject>& s : generator->segments()) {
    EXPECT_TRUE(s->activeSelf());
    EXPECT_NE(s->GetComponent<MeshCollider>(), nullptr) << "drivable";
    EXPECT_NE(s->GetComponentInChildren<MeshCollider>(), nullptr);
  }
  // Project undoes Evaluate: a point taken from the road at 0.37 must lead back to 0.37.
  EXPECT_NEAR(generator->Project(generator->Evaluate(0.37).position), 0.37, 1e-4);

  // Starting again throws the old road away.
  generator->finiteSegmentsCount = 5;
  generator->StartGeneration();
  // Three frames suffice for five segments as long as segmentsPerFrame is at least 2.
  Step(3);
  EXPECT_TRUE(generator->ready);
  EXPECT_EQ(generator->segments().size(), 5u);
}

TEST_F(LevelGeneratorTest, TheFinishedRoadIsDrawnInChunksWithItsSegmentsGeometryAndLook) {
  path->points = {{{0, 0, 0}}, {{200, 0, 0}}, {{200, 0, 200}}, {{0, 0, 200}}};
  generator->finiteSegmentsCount = 30;
  SegmentSequence look;
  // Five separate Material objects are needed because the tally below tells the surfaces apart by
  // pointer.
  for (MaterialPtr* m : {&look.asphalt, &look.markings, &look.kerbRed, &look.kerbWhite, &look.walls})
    *m = std::make_shared<Material>("Standard");
  generator->sequences = {look};
  generator->StartGeneration();
  // FinishNow completes the road inside the call, so no frame has to be stepped before `ready` is
  // checked.
  generator->FinishNow();
  ASSERT_TRUE(generator->ready);

  // Triangles by material, and the space they take, drawn by the segments or by the chunks.
  auto tally = [](const std::vector<const MeshRenderer*>& renderers) {
    std::map<const Material*, size_t> triangles;
    Bounds space;
    bool first = true;
    for (const MeshRenderer* r : renderers) {
      const Mesh& mesh = *r->GetComponent<MeshFilter>()->sharedMesh;
      for (size_t s = 0; s < mesh.submeshes.size(); ++s)
        triangles[r->sharedMaterials[s].get()] += mesh.submeshes[s].size() / 3;
      // The first renderer's box replaces the default one, which would otherwise be counted in the
      // union.
      if (first) space = r->bounds();
      space.Encapsulate(r->bounds());
      first = false;
    }
    return std::pair{triangles, space};
  };
  std::vector<const MeshRenderer*> segmentRenderers, drawn;
  for (const Ref<SceneObject>& s : generator->segments())
    for (const MeshRenderer* r : s->GetComponentsInChildren<MeshRenderer>(true)) {
      // The segments' own renderers must be off, or the road would be drawn twice, once by them
      // and once by the chunks.
      EXPECT_FALSE(r->enabled()) << s->name() << " is drawn by its chunk";
      segmentRenderers.push_back(r);
    }
  for (const MeshRenderer* r : engine().service<RenderWorld>()->renderers.items) drawn.push_back(r);
  // 30 segments at eight per chunk round up to 4 chunks, and two renderers each make 8.
  EXPECT_EQ(drawn.size(), 8u) << "four chunks of at most eight segments, road and walls each";
  const auto [segmentTriangles, segmentSpace] = tally(segmentRenderers);
  const auto [chunkTriangles, chunkSpace] = tally(drawn);
  // Comparing whole maps catches a triangle lost in merging as well as one that moved to another
  // material.
  EXPECT_EQ(chunkTriangles, segmentTriangles);
  EXPECT_LT((chunkSpace.center - segmentSpace.center).magnitude(), 1e-2f);
  EXPECT_LT((chunkSpace.extents - segmentSpace.extents).magnitude(), 1e-2f);

  generator->finiteSegmentsCount = 5;
  generator->StartGeneration();
  generator->FinishNow();
  Step();
  // Five segments fit in one chunk, which leaves one road renderer and one for the walls. Any more
  // would be left over from the 30-segment road.
  EXPECT_EQ(engine().service<RenderWorld>()->renderers.items.size(), 2u) << "the old chunks went with the old road";
}

TEST_F(LevelGeneratorTest, APathTooShortBuildsNothingAndSaysSo) {
  path->points = {{{0, 0, 0}}, {{10, 0, 0}}};
  generator->finiteSegmentsCount = 4;
  generator->StartGeneration();
  Step(5);
  EXPECT_FALSE(generator->ready) << "never reported as done";
  EXPECT_EQ(generator->segmentsBuilt(), 0);
  // Exactly one error after five frames: the failure is reported once, not again on every frame.
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tv
