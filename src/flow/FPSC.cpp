/*
 * Counts frames over a span of real time and shows their average rate as text.
 */
#include "flow/FPSC.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace tv {

void FPSC::Start() {
  lastInterval = time().realtimeSinceStartup;
  frames = 0;
}

void FPSC::Update() {
  ++frames;
  const double now = time().realtimeSinceStartup;
  if (now > lastInterval + updateInterval) {
    // Divides by the time really elapsed, not updateInterval: 30 frames in 0.6 s give 50.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
  if (FPSText) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "FPS : %.2f", fps);
    FPSText->text = buf;
  }
}

}  // namespace tv
