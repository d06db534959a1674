// The voices the game ships: pick one per car (EngineSoundVoice takes any settings).
#pragma once

#include <vector>

#include "platform/enginesound/EngineVoiceSettings.h"

namespace tv {

EngineVoiceSettings FourCylinderVoice();  // an even, buzzy inline four
EngineVoiceSettings V8Voice();            // a deep cross-plane eight with a lumpy burble
std::vector<EngineVoiceSettings> EngineVoicePresets();  // all of them, in the order above

}  // namespace tv
