#include "platform/vehicle/CarDynamics.h"

namespace tv::vehicle {

int Skidmarks::Add(Vector3 position, Vector3 normal, float intensity, float width, int lastIndex) {
  Mark m{position, normal, intensity, width, lastIndex};
  if (marks_.size() < kCapacity) {
    marks_.push_back(m);
    return static_cast<int>(marks_.size() - 1);
  }
  // Full: overwrite the oldest; a strip that pointed at it starts anew.
  const size_t i = next_;
  next_ = (next_ + 1) % kCapacity;
  for (auto& other : marks_)
    if (other.lastIndex == static_cast<int>(i)) other.lastIndex = -1;
  if (m.lastIndex == static_cast<int>(i)) m.lastIndex = -1;
  marks_[i] = m;
  return static_cast<int>(i);
}

}  // namespace tv::vehicle
