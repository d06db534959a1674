/*
 * Runs a TrackCreator through its two stages on one object. The first frame lays out a closed
 * square of points, places the car on the curve and fills the mesh; a press of R then shifts the
 * points. The first layout is the yardstick for the second, so the order of the two halves
 * matters.
 */
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderers.h"
#include "platform/splines/SplineComputer.h"
#include "platform/splines/SplineMesh.h"
#include "roads/racetrack/TrackCreator.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

using TrackCreatorTest = test::EngineFixture;

TEST_F(TrackCreatorTest, LaysOutTheSquareFromItsPlaceAndRandomisesItOnR) {
  SceneObject& o = scene().CreateObject("Creator");
  o.transform().position({-1500, 0, 0});
  o.AddComponent<MeshFilter>();
  auto& computer = o.AddComponent<SplineComputer>();
  auto& creator = o.AddComponent<TrackCreator>();
  creator.splineComputer = computer;
  creator.splineMesh = o.AddComponent<SplineMesh>();
  // The point count is eight times this: 2 gives 16 points, four to a side.
  creator.scaleMultiplayer = 2;
  creator.pointGO = [](Scene& s, Transform* parent) -> SceneObject& { return s.CreateObject("Point", parent); };
  Step();
  ASSERT_EQ(creator.splinePointsObject.size(), 16u);
  EXPECT_EQ(creator.splinePoints[4].position, (Vector3{-1100, 0, 0}));  // corner s = 4 of a 400 m square
  EXPECT_TRUE(computer.spline().closed());
  EXPECT_LT((TrackCreator::carPosition - computer.EvaluatePosition(0.1)).magnitude(), 1e-3f);
  EXPECT_FALSE(o.GetComponent<MeshFilter>()->sharedMesh->vertices.empty());

  // A copy, since the key press changes the creator's own points.
  const std::vector<SplinePoint> before = creator.splinePoints;
  input().QueueKey(KeyCode::R, true);
  Step();
  for (size_t i = 0; i < before.size(); ++i) {
    const Vector3 d = creator.splinePoints[i].position - before[i].position;
    EXPECT_LE(std::abs(d.x), 30);
    EXPECT_LE(std::abs(d.z), 30);
    EXPECT_LE(std::abs(d.y), 3);
    // The visible point objects must follow the data, or the two would drift apart.
    EXPECT_EQ(creator.splinePointsObject[i]->transform().position(), creator.splinePoints[i].position);
  }
  // Without this, a key press that did nothing would pass the bounds above.
  EXPECT_NE(creator.splinePoints[1].position, before[1].position);
}

}  // namespace
}  // namespace tv
