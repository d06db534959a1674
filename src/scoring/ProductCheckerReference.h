// The shop panel: the prices of the three features and the panels a purchase
// switches between. The buy buttons below it copy these at their set-up.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class ProductCheckerReference : public Component {
 public:
  int32_t slowmotionPrice = 0;  // coins, scene value
  int32_t nitroPrice = 0;       // coins, scene value
  int32_t freeridePrice = 0;    // coins, scene value
  Ref<SceneObject> noMoneyMenu;  // shown instead of the shop when the coins are short
  Ref<SceneObject> shopMenu;     // the shop panel itself
  Ref<SceneObject> odometer;     // the panel's coin display (the code does not use it)
};

}  // namespace tv
