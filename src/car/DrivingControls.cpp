#include "car/DrivingControls.h"

#include "platform/core/StaticsRegistry.h"

namespace tv {

float Throttle::throttleSliderValue = 0;
float Brake::brakeSliderValue = 0;

TV_REGISTER_STATICS(Throttle, [] { Throttle::throttleSliderValue = 0; });
TV_REGISTER_STATICS(Brake, [] { Brake::brakeSliderValue = 0; });

}  // namespace tv
