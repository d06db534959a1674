// The arcade handling assistant: while this component is enabled the vehicle pulls
// the car's yaw towards what the steering asks for and takes the sideways speed out
// of slides (tuned by the car's AssistSettings).
#pragma once

#include "platform/core/Component.h"

namespace tv::vehicle {

class ArcadeAssistant : public Component {};

}  // namespace tv::vehicle
