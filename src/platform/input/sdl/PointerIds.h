// Touch fingers as small pointer ids: SDL's finger ids are large and arbitrary; the
// game wants 0, 1, 2... stable while a finger stays down, reused once it lifts.
#pragma once

#include <cstdint>
#include <vector>

namespace tv {

class PointerIds {
 public:
  // The id of a finger going down (the lowest free one).
  int Acquire(int64_t finger);
  // The id of a finger that is down; -1 when it is unknown.
  int Find(int64_t finger) const;
  // Frees the finger's id and returns it; -1 when it is unknown.
  int Release(int64_t finger);
  void Clear() { live_.clear(); }
  int count() const { return static_cast<int>(live_.size()); }

 private:
  std::vector<std::pair<int64_t, int>> live_;
};

}  // namespace tv
