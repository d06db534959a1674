// Scene pieces of the environment that the track worlds call: the game clock with
// its sun, sky material and day and night screen effects, an optional animated
// sky dome, street lamps, lit windows and a rain effect.
//
//   EnvironmentSettings env;
//   env.streetLamps = {{-6, 0, 0}, {-6, 0, 40}};
//   EnvironmentObjects made = BuildEnvironment(scene, env, mainCamera);
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "scene/environment/EnvironmentSettings.h"

namespace tv {

class Scene;
class SceneObject;
class Transform;
class Camera;
class Light;
class PostProcessVolume;
class GameTime;
class RealSky;
class NightObject;
class LightController;
class WeatherParticleToCar;

struct EnvironmentObjects {
  Ref<SceneObject> root;  // "Environment"; everything below it
  Ref<GameTime> clock;
  Ref<Light> sun;
  Ref<PostProcessVolume> dayPP, nightPP;
  MaterialPtr skyMaterial;  // the "Sky" background, also in the render settings
  Ref<RealSky> dome;        // empty unless asked for
  std::vector<Ref<NightObject>> lamps;
  Ref<LightController> windows;  // empty without windows
  Ref<WeatherParticleToCar> rain;  // empty without rain
};

// Needs the renderer installed (InstallRenderer) for the sky and fog to be seen;
// without it the objects are still made and run.
EnvironmentObjects BuildEnvironment(Scene& scene, const EnvironmentSettings& settings, Camera* mainCamera = nullptr);

// The pieces on their own, for worlds that place them themselves.
GameTime& BuildGameClock(Scene& scene, const EnvironmentSettings& settings, Transform* parent,
                         EnvironmentObjects& out);
RealSky& BuildSkyDome(Scene& scene, const EnvironmentSettings& settings, Camera* mainCamera, Light* tinted,
                      Transform* parent);
// A pole with a lamp head; the head's glow is a NightObject.
NightObject& BuildStreetLamp(Scene& scene, Vector3 base, float height, Color glow, Transform* parent);
LightController& BuildLitWindows(Scene& scene, const std::vector<WindowRow>& rows, Color off, Color on,
                                 Transform* parent);
// Rain following the player's car: `rate` showers of drops a second (the lower
// graphics levels thin it to the weather's own low rate).
constexpr float kRainShowersPerSecond = 45;
// The rain's look (RainLook) comes and goes with it and wets `wetMaterials`.
WeatherParticleToCar& BuildRain(Scene& scene, float rate, Transform* parent,
                                std::vector<MaterialPtr> wetMaterials = {});

}  // namespace tv
