// A track world's air: while the world is on, the game clock blends this world's
// fog colours (the clock is shared by every world, so each world brings its own).
#pragma once

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"

namespace tv {

class TrackAtmosphere : public Component {
 public:
  Color fogDay{0.83f, 0.95f, 1, 1};        // written to GameTime::fogColorDay
  Color fogNight{0.172f, 0.25f, 0.38f, 1};  // written to GameTime::fogColorNight

  void OnEnable() override;
};

}  // namespace tv
