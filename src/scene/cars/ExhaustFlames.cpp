/*
 * Hangs two mirrored particle jets on a holder under the car and lists both in the holder's one
 * NitroFlames component. They share a single glow material, so a change to it shows on both.
 */
#include "scene/cars/ExhaustFlames.h"

#include <memory>

#include "car/boost/NitroFlames.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"

namespace tv::scene {

void AddExhaustFlames(SceneObject& car, Vector3 pipe) {
  Scene& s = car.scene();
  SceneObject& holder = s.CreateObject("ExhaustFlames", &car.transform());
  auto& burner = holder.AddComponent<NitroFlames>();
  auto glow = std::make_shared<Material>("Emissive", "NitroFlame");
  glow->color({0.45f, 0.6f, 1, 1});
  glow->SetColor("_EmissionColor", {0.5f, 0.7f, 1, 1});
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& o = s.CreateObject("Flame", &holder.transform());
    o.layer(Layers::PlayerCar);
    o.transform().localPosition({side * pipe.x, pipe.y, pipe.z});
    o.transform().localRotation(Quaternion::Euler(0, 180, 0));  // blowing out behind
    auto& p = o.AddComponent<ParticleSystem>();
    // The jet is neither to start on waking nor to run now; it waits to be played.
    p.playOnAwake = false;
    p.Stop();
    // About 90 x 0.16 = 14 particles live at once, well under the cap of 40, and each flies about
    // 7 x 0.16 = 1.1 m.
    p.emissionRate = 90;
    p.startLifetime = 0.16f;
    p.startSpeed = 7;
    p.startSize = 0.14f;
    p.spread = 0.12f;
    p.gravity = {0, 0.5f, 0};
    p.startColor = {0.55f, 0.7f, 1, 0.9f};
    p.maxParticles = 40;
    p.worldSpace = false;  // a jet fixed to the pipe, not a trail left on the road
    p.material = glow;
    burner.flames.emplace_back(p);
  }
}

}  // namespace tv::scene
