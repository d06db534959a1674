// A road ribbon along the whole spline of a spline computer, drawn by the
// MeshFilter on the same object; it follows each rebuild of the spline. Rebuild()
// waits for the next frame, RebuildImmediate() builds now.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/splines/RoadRibbon.h"

namespace tv {

class SplineComputer;

class SplineMesh : public Component {
 public:
  void LateUpdate() override;
  void Rebuild() { dirty_ = true; }
  void RebuildImmediate();

  Ref<SplineComputer> computer;  // null: the one on this object
  RoadProfile profile;

 private:
  bool dirty_ = true;
  unsigned builtVersion_ = 0;
};

}  // namespace tv
