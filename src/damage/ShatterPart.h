// Glass or a lamp that breaks: on Shatter() it swaps to its broken mesh and
// materials (or disappears when it has none), plays its particles and sound and
// puts its lights out. The damage components decide when; their Repair undoes it.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Effects.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"

namespace tv {

class ShatterPart : public Component {
 public:
  Ref<MeshRenderer> rend;    // the object's own, found when enabled
  Ref<MeshFilter> meshFilter;
  bool shattered = false;
  float breakForce = 5;      // impact force above which the damage components break it; >= 0
  Ref<SceneObject> seamKeeper;  // frame for the dent step of this mesh; may be empty
  std::vector<MaterialPtr> initialMat;  // the renderer's materials when enabled
  MeshPtr initialMesh;                  // the shared mesh when enabled
  std::vector<MaterialPtr> brokenMaterial;  // the broken look; empty: the part disappears
  MeshPtr brokenMesh;                       // may be empty
  Ref<ParticleSystem> shatterParticles;
  Ref<AudioSource> shatterSnd;
  std::vector<Ref<Light>> _lights;  // go out when it breaks

  void OnEnable() override;
  // Breaks the part once; later calls change nothing.
  void Shatter();
  // Switches the particles' object on or off.
  void Settings(bool value);
  // Lights the lamps this part put out again (a repair; the look is the damage
  // component's to restore).
  void Restore();

 private:
  std::vector<Ref<SceneObject>> putOut_;  // light objects that were on when it broke
};

}  // namespace tv
