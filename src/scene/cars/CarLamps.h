// A player car's lamps and their controllers: headlights (glass, a spot beam and a
// flare per side), tail lamps with their flares, reversing flares, indicator flares
// at the four corners with their tick, the dashboard's speedometer glow and its
// indicator and hazard lamps; PlayerLight and BrakeLights on the car's root, wired to
// all of them. Every car gets its own lamp materials, so one car's lights never
// change another's.
#pragma once

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

struct LampPlaces {
  float halfLength = 2.2f;  // m, from the centre to the bumpers' faces
  float halfWidth = 0.9f;   // m
  float lampY = 0.6f;       // m, height of the lamps in car space
};

// `dashboard` takes the speedometer glow and the indicator lamps.
void BuildCarLamps(Scene& scene, SceneObject& car, const LampPlaces& places, SceneObject& dashboard);

}  // namespace tv::scene
