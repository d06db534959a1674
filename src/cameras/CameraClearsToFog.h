// Clears a camera to the world's fog colour, which follows the time of day: the
// rear-view mirror's picture gets a night sky at night rather than a day one.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class CameraClearsToFog : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace tv
