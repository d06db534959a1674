#include "roads/RunLinks.h"

#include "platform/core/StaticsRegistry.h"

namespace tv {

Ref<SceneObject> RunLinks::selectedCar;
int RunLinks::mode = 0;
std::function<float()> RunLinks::playerSpeed;

TV_REGISTER_STATICS(RunLinks, [] {
  RunLinks::selectedCar = {};
  RunLinks::mode = 0;
  RunLinks::playerSpeed = nullptr;
});

}  // namespace tv
