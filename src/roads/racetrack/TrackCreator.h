// A stand-alone preview of the default square for developers: a handle per point, a
// closed spline through them and its road mesh; R moves every handle a little at
// random and rebuilds. The place a tenth of the way round is kept for a car.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/math/Quaternion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/splines/SplinePoint.h"

namespace tv {

class SplineComputer;
class SplineMesh;

class TrackCreator : public Component {
 public:
  void Start() override;
  void Update() override;

  std::function<SceneObject&(Scene&, Transform* parent)> pointGO;  // makes one point handle
  Ref<SplineComputer> splineComputer;
  Ref<SplineMesh> splineMesh;
  int scaleMultiplayer = 1;
  std::vector<Ref<SceneObject>> splinePointsObject;
  std::vector<SplinePoint> splinePoints;

  static inline Vector3 carPosition;
  static inline Quaternion carRotation = Quaternion::identity();

 private:
  void Rebuild();
};

}  // namespace tv
