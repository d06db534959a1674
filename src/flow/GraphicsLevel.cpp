#include "flow/GraphicsLevel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/prefs/StoredRange.h"
#include "platform/render/RenderWorld.h"
#include "run/RunClock.h"
#include "run/SettingKeys.h"

namespace tv {

int StoredGraphicsLevel(const SettingsStore& store) { return Read(store, setting::Graphics); }

bool SunShadowsOn(const SettingsStore& store, int level) {
  return level >= 1 && GetIntInRange(store, setting::Shadows.name, kShadowsDefault, 0, 1) == 1;
}

bool GraphicsLevelFor(int level, const std::string& deviceName, const std::string& blacklistedDevice,
                      GraphicsLevelValues& out) {
  static constexpr GraphicsLevelValues kLevels[3] = {
      {false, 0, 0, 300, 0, 0.02f},
      {true, 30, 500, 500, 1, 0.02f},
      {true, 30, 800, 900, 2, 0.01f},
  };
  if (level < 0 || level > 2) return false;
  // Exact, case-sensitive: the one device on which the high level never runs. An
  // empty blacklist names no device (and an unknown device name is no match for it).
  if (level == 2 && !blacklistedDevice.empty() && deviceName == blacklistedDevice) level = 1;
  out = kLevels[level];
  return true;
}

void ApplyGraphicsLevel(Engine& engine, const GraphicsLevelValues& v) {
  if (RenderWorld* rw = engine.service<RenderWorld>()) {
    RenderSettings& s = rw->settings();
    s.fog = v.fog;
    if (v.fog) {
      s.fogMode = FogMode::Linear;
      s.fogStartDistance = v.fogStart;
      s.fogEndDistance = v.fogEnd;
    }
    rw->quality().level = v.qualityLevel;
    // Below the high level the 3D view may be drawn smaller when frames run late.
    static constexpr float kTopScale[3] = {0.85f, 1.0f, 1.0f}, kLowestScale[3] = {0.6f, 0.7f, 1.0f};
    const int q = std::clamp(v.qualityLevel, 0, 2);
    rw->quality().renderScale = kTopScale[q];
    rw->quality().minRenderScale = kLowestScale[q];
    rw->quality().antiAliasing = q >= 1 ? 1 : 0;  // smoothed edges above the low level
  }
  engine.prefs().SetInt(setting::DistanceLevel.name, v.distanceLevel);
  RunClock::SetStep(v.timeStep);
}

}  // namespace tv
