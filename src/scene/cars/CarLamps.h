// A player car's lamps and their controllers: headlights (glass, a spot beam and a
// flare per side), tail lamps with their flares, reversing flares, indicator flares
// at the four corners with their tick, the dashboard's speedometer glow and its
// indicator and hazard lamps; PlayerLight and BrakeLights on the car's root, wired to
// all of them. Every car gets its own lamp materials, so one car's lights never
// change another's.
#pragma once

#include "platform/render/Material.h"

namespace tv {
class Light;
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

struct LampPlaces {
  float halfLength = 2.2f;  // m, from the centre to the bumpers' faces
  float halfWidth = 0.9f;   // m
  float lampY = 0.6f;       // m, height of the lamps in car space
};

// Lamp bodies the car's own body already carries (each may be empty: a box is made),
// and their materials (empty: the lamps get their own).
struct LampBodies {
  SceneObject* headL = nullptr;
  SceneObject* headR = nullptr;
  SceneObject* tailL = nullptr;
  SceneObject* tailR = nullptr;
  MaterialPtr headlightGlass;  // driven by PlayerLight
  MaterialPtr tailGlass;       // driven by BrakeLights
};

struct CarLampParts {
  Light* beamL = nullptr;  // the headlight beams (a part that breaks switches its beam off)
  Light* beamR = nullptr;
};

// An emissive lamp material: its colour lit, its glow and how strongly it glows.
MaterialPtr LampMaterial(const char* name, Color base, Color glow, float intensity);
// Each car's own glass for its headlights and its tail lights.
MaterialPtr HeadlightGlass();
MaterialPtr TailLightGlass();

// `dashboard` takes the speedometer glow and the indicator lamps.
CarLampParts BuildCarLamps(Scene& scene, SceneObject& car, const LampPlaces& places, SceneObject& dashboard,
                           const LampBodies& bodies = {});

}  // namespace tv::scene
