// Body dynamics switches of the car and its skid marks.
#pragma once

#include <array>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {
class SceneObject;
}

namespace tv::vehicle {

class CarDynamics : public Component {
 public:
  float dampAbsRoadVelo = 10;   // km/h below which the body's yaw is damped, 0..400; default 10
  Ref<SceneObject> skidmarks;   // the object carrying the car's Skidmarks (destroyed with the car by the garage)
};

// A ring of skid-mark segments laid where tyres slide; the renderer draws them as strips.
class Skidmarks : public Component {
 public:
  struct Mark {
    Vector3 position;        // world, on the road
    Vector3 normal;          // road normal
    float intensity = 0;     // 0..1
    float width = 0.2f;      // m
    int lastIndex = -1;      // the mark this one continues, −1 for a new strip
  };
  static constexpr size_t kCapacity = 1024;

  // Adds a mark continuing `lastIndex` (or a new strip); returns its index.
  int Add(Vector3 position, Vector3 normal, float intensity, float width, int lastIndex);
  const std::vector<Mark>& marks() const { return marks_; }
  size_t count() const { return marks_.size(); }

 private:
  std::vector<Mark> marks_;
  size_t next_ = 0;
};

}  // namespace tv::vehicle
