// The one-time coin bonus offered on a panel of the menus.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class GotBonus : public Component {
 public:
  static constexpr int32_t kBonusCoins = 20000;

  // Bound to the bonus panel's button: adds the bonus and hides the panel.
  void GotBonusCoins();

  int32_t points = 0;             // coins after the bonus
  Ref<SceneObject> getBonusMenu;  // the panel that offers the bonus
};

}  // namespace tv
