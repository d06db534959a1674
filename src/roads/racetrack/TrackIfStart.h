// The start line, on every road segment of the generated track; only the first
// segment's is live. Crossing it after more than half a lap finishes the run: the car
// coasts to a stop, the driving interface goes, the finish panel shows the cup and the
// prize, which replaces the run's points.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

class MeshRenderer;

class TrackIfStart : public Component {
 public:
  // Runs when the segment is switched on, right after the generator built it, so the
  // count of built segments tells the first segment from the others.
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  Ref<MeshRenderer> renderer;  // the start line's look
  MaterialPtr startMaterial;
  bool start = false;          // this is the live start line

  static inline bool finish = false;  // the run has finished; stops the countdown
};

}  // namespace tv
