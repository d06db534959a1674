/*
 * Lays a default square out around this object and feeds it to a spline and its mesh. Start and
 * the R key both end in Rebuild, where the handles' positions override the stored points, so a
 * handle and its point must share an index.
 */
#include "roads/racetrack/TrackCreator.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/base/math/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/splines/SplineComputer.h"
#include "platform/splines/SplineMesh.h"
#include "roads/racetrack/TrackRules.h"

namespace tv {

void TrackCreator::Start() {
  const int n = 8 * scaleMultiplayer;
  for (int i = 0; i < n; ++i) {
    // The square is laid out from this object's place.
    const Vector3 at = racetrack::DefaultPositionOfPoint(i, n, 100);
    if (pointGO) {
      SceneObject& handle = pointGO(scene(), &transform());
      handle.transform().localPosition(at);
      splinePointsObject.push_back(handle);
    }
    // Handles are children and take the local position, while the spline wants world space, hence
    // the conversion.
    splinePoints.push_back({transform().TransformPoint(at), Vector3::up(), 1});
  }
  if (splineComputer) splineComputer->Close();
  Rebuild();
}

void TrackCreator::Rebuild() {
  // Without a handle factory the handle list is empty, and the points stand as they were computed.
  for (size_t i = 0; i < splinePoints.size() && i < splinePointsObject.size(); ++i)
    if (splinePointsObject[i]) splinePoints[i].position = splinePointsObject[i]->transform().position();
  if (!splineComputer) return;
  splineComputer->SetPoints(splinePoints, SplineSpace::World);
  splineComputer->RebuildImmediate();
  if (splineMesh) {
    // Off and on again, so the renderer takes the new mesh at once.
    splineMesh->enabled(false);
    splineMesh->enabled(true);
    splineMesh->RebuildImmediate();
  }
  // Sampled only after the rebuild, so the car's place belongs to the new curve.
  const SplineSample at = splineComputer->Evaluate(0.1);
  carPosition = at.position;
  carRotation = at.rotation();
}

void TrackCreator::Update() {
  if (!input().GetKeyDown(KeyCode::R)) return;
  const int n = static_cast<int>(splinePoints.size());
  for (int i = 0; i < n; ++i) {
    // Offsets are taken from the home position, not the current one, so repeated presses never
    // carry a point more than 30 units away on x or z.
    const Vector3 home = racetrack::DefaultPositionOfPoint(i, n, 100);
    const Vector3 at = home + Vector3{static_cast<float>(random().Range(-30, 30)), static_cast<float>(random().Range(-3, 3)),
                                      static_cast<float>(random().Range(-30, 30))};
    splinePoints[static_cast<size_t>(i)].position = transform().TransformPoint(at);
    // The handle must move along with its point, or Rebuild would overwrite the new position with
    // the old one.
    if (static_cast<size_t>(i) < splinePointsObject.size() && splinePointsObject[static_cast<size_t>(i)])
      splinePointsObject[static_cast<size_t>(i)]->transform().localPosition(at);
  }
  Rebuild();
}

TV_REGISTER_STATICS(TrackCreator, [] {
  TrackCreator::carPosition = Vector3::zero();
  TrackCreator::carRotation = Quaternion::identity();
});

}  // namespace tv
