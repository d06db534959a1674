// Scene-wide lighting and quality values. The game writes them; a drawing backend
// reads them every frame; the null backend just keeps them.
#pragma once

#include <string>

#include "platform/base/math/Color.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };
enum class AmbientMode : uint8_t { Trilight, Flat, Skybox };

struct RenderSettings {
  bool fog = true;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 50;  // m
  float fogEndDistance = 500;   // m
  float fogDensity = 0.01f;
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.5f, 0.5f, 0.5f, 1};
  Color ambientEquatorColor{0.4f, 0.4f, 0.4f, 1};
  Color ambientGroundColor{0.2f, 0.2f, 0.2f, 1};
  float ambientIntensity = 1;
  float reflectionIntensity = 1;  // 0..1
  MaterialPtr skybox;             // "Sky" material drawn as the background
  Ref<class Light> sun;           // set by the scene; may be empty
  float wetness = 0;              // 0 dry .. 1 raining: wheels throw spray, glass gathers drops
};

// Quality levels 0..5 (the game uses 0..2) and the shadow choice.
struct QualitySettings {
  int level = 2;
  bool shadows = false;  // hard shadows when on
  float shadowDistance = 0;  // m from the camera that shadows reach; 0 leaves it to the level
  int antiAliasing = 0;
  int vSyncCount = 1;
  float lodBias = 1.0f;
  float renderScale = 1.0f;     // 0.5..1: share of the window's size the 3D view is drawn at
  float minRenderScale = 1.0f;  // below renderScale: the scale may drop this far when frames run late
};

}  // namespace tv
