// What the weather effect needs of the player car's drivetrain: its current
// speed. The car puts a component of this kind next to its drivetrain.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace tv {

class CarSpeedSource : public Component {
 public:
  virtual float currentSpeed() const = 0;  // m/s, forward positive
};

// A speed source reading any function (the drivetrain's speed, or a fixed value).
class CarSpeedFunction : public CarSpeedSource {
 public:
  explicit CarSpeedFunction(std::function<float()> read = {}) : read_(std::move(read)) {}
  float currentSpeed() const override { return read_ ? read_() : 0.0f; }
  void reader(std::function<float()> read) { read_ = std::move(read); }

 private:
  std::function<float()> read_;
};

}  // namespace tv
