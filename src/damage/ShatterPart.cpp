#include "damage/ShatterPart.h"

#include "platform/core/SceneObject.h"

namespace tv {

void ShatterPart::OnEnable() {
  rend = GetComponent<MeshRenderer>();
  meshFilter = GetComponent<MeshFilter>();
  // Taken only while whole: switching a broken part off and on must not make the
  // broken look the one a repair goes back to.
  if (shattered) return;
  if (rend) initialMat = rend->sharedMaterials;
  if (meshFilter) initialMesh = meshFilter->sharedMesh;
}

void ShatterPart::Shatter() {
  if (shattered) return;
  shattered = true;
  if (shatterParticles) shatterParticles->Play();
  // A private copy: other cars share the broken model too.
  if (brokenMesh && meshFilter) meshFilter->sharedMesh = brokenMesh->Clone();
  if (rend) {
    if (brokenMaterial.empty()) rend->enabled(false);
    for (const MaterialPtr& m : brokenMaterial) {
      if (m)
        rend->sharedMaterials = brokenMaterial;
      else
        rend->enabled(false);
    }
  }
  if (shatterSnd) shatterSnd->Play();
  putOut_.clear();
  for (const Ref<Light>& light : _lights) {
    if (!light) continue;
    SceneObject& o = light->gameObject();
    if (o.activeSelf()) putOut_.emplace_back(o);
    o.SetActive(false);
  }
}

void ShatterPart::Restore() {
  for (const Ref<SceneObject>& o : putOut_) SetActiveIfAlive(o, true);
  putOut_.clear();
}

void ShatterPart::Settings(bool value) {
  if (shatterParticles) shatterParticles->gameObject().SetActive(value);
}

}  // namespace tv
