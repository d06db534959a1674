// On a camera that can be the player's view (chase, cinematic, driver's, free): while
// it is on, the sky dome's camera follows it and draws the sky behind it. When it goes
// off, a view still on takes the sky over.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class SkyDomeView : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
