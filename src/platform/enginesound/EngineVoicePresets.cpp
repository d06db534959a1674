#include "platform/enginesound/EngineVoicePresets.h"

namespace tv {

EngineVoiceSettings FourCylinderVoice() {
  EngineVoiceSettings v;
  v.name = "inline four";
  v.cylinders = 4;
  v.idleRpm = 850;
  v.halfOrders = {0.12f, 1.0f, 0.08f, 0.5f, 0.05f, 0.3f, 0.03f, 0.18f, 0.02f, 0.1f, 0.01f, 0.06f};
  v.brightnessUnderLoad = 0.7f;
  v.gritUnderLoad = 0.25f;
  v.roughness = 0.04f;
  v.drive = 1.6f;
  return v;
}

EngineVoiceSettings V8Voice() {
  EngineVoiceSettings v;
  v.name = "v8";
  v.cylinders = 8;
  v.idleRpm = 650;
  // Strong half orders: the two banks fire unevenly, which gives the burble.
  v.halfOrders = {0.55f, 1.0f, 0.4f, 0.6f, 0.3f, 0.35f, 0.2f, 0.25f, 0.12f, 0.15f, 0.08f, 0.1f};
  v.brightnessUnderLoad = 0.5f;
  v.gritUnderLoad = 0.35f;
  v.roughness = 0.09f;
  v.drive = 2.2f;
  v.offLoadLevel = 0.4f;
  v.rpmLevelRise = 0.6f;
  v.idleGrit = 0.7f;     // the lumpy idle of a big engine
  v.exhaustHz = 95;      // wide pipes ring low
  v.exhaustLevel = 0.5f;
  return v;
}

std::vector<EngineVoiceSettings> EngineVoicePresets() { return {FourCylinderVoice(), V8Voice()}; }

}  // namespace tv
