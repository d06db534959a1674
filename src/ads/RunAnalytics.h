// The run's analytics events: "run_started" when the run controller wakes and
// "run_ended" with its points and the coins it earned when it goes (game over,
// restart or the way back to the menu all end the scene).
#pragma once

#include "platform/core/Component.h"

namespace tv {

class RunAnalytics : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { End(); }
  void OnDestroy() override { End(); }

 private:
  void End();
  bool running_ = false;
  int coinsAtStart_ = 0;
};

}  // namespace tv
