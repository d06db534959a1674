/*
 * Maps 64-bit finger ids to small ids from 0 up, which leaves -1 free to mean an unknown finger.
 */
#include "platform/input/sdl/PointerIds.h"

#include <cstddef>

namespace tv {

int PointerIds::Acquire(int64_t finger) {
  if (int id = Find(finger); id >= 0) return id;
  auto inUse = [this](int id) {
    for (const auto& [f, used] : live_)
      if (used == id) return true;
    return false;
  };
  // Takes the lowest free id, so released ones are reused: with 0 and 2 live, the next finger gets
  // 1.
  int id = 0;
  while (inUse(id)) ++id;
  live_.emplace_back(finger, id);
  return id;
}

int PointerIds::Find(int64_t finger) const {
  for (const auto& [f, id] : live_)
    if (f == finger) return id;
  return -1;
}

int PointerIds::Release(int64_t finger) {
  for (std::size_t i = 0; i < live_.size(); ++i)
    if (live_[i].first == finger) {
      const int id = live_[i].second;
      live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
      return id;
    }
  return -1;
}

}  // namespace tv
