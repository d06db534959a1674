// The sound code's own random numbers: a clip, a voice or a piece of music never draws
// on the game's random stream, so what it plays cannot change a seeded run. Each user
// decides how its seed becomes the state (which must not be 0).
#pragma once

#include <cstdint>

namespace tv {

class Xorshift32 {
 public:
  explicit Xorshift32(uint32_t state) : state_(state) {}
  uint32_t Bits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Signed() { return static_cast<float>(Bits()) / 2147483648.0f - 1.0f; }  // -1..1
  float Unit() { return static_cast<float>(Bits() >> 8) / 16777216.0f; }       // 0..1

 private:
  uint32_t state_;
};

}  // namespace tv
