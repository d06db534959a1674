// Whether the run has started, as the car's lights read it.
#pragma once

namespace tv {

// The run starter exists and has started the run.
bool LightsRunStarted();
// ... and its object is active too.
bool LightsRunStartedAndActive();

}  // namespace tv
