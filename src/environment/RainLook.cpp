/*
 * Materials and the dome's texture lists are changed once on enable and put back on disable. Sun,
 * fog and ambient values are scaled again in every LateUpdate, because others may rewrite them.
 * Each of these has its own Scaled slot holding the unscaled value, which Restore hands back on
 * disable.
 */
#include "environment/RainLook.h"

#include <algorithm>
#include <utility>

#include "environment/RealSky.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"

namespace tv {

namespace {

Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Each texture on show that is in `from` becomes the one at its index in `to`.
void Replace(Material& m, const char* slot, const std::vector<TexturePtr>& from, const std::vector<TexturePtr>& to) {
  const TexturePtr t = m.GetTexture(slot);
  const auto at = std::find(from.begin(), from.end(), t);
  if (!t || at == from.end() || to.empty()) return;
  // A shorter list wraps round: index 4 with three replacements gives 4 % 3 = 1.
  m.SetTexture(slot, to[static_cast<size_t>(at - from.begin()) % to.size()]);
}

}  // namespace

void RainLook::OnEnable() {
  if (RenderWorld* rw = RenderWorld::Of(*this)) rw->settings().wetness = 1;
  Wet();
  SwapSky(true);
  LateUpdate();  // the first frame drawn already shows it
}

void RainLook::OnDisable() {
  // Sky and materials come before the render world check, so they are put back even without one.
  SwapSky(false);
  Dry();
  RenderWorld* rw = RenderWorld::Of(*this);
  if (!rw) return;
  RenderSettings& rs = rw->settings();
  rs.wetness = 0;
  // A sun taken from 1 to 0.3 returns to 1 only if it still reads 0.3; a value written since
  // stays.
  if (Light* sun = rs.sun.get()) sun->intensity = sun_.Restore(sun->intensity);
  rs.fog = fog_.Restore(rs.fog);
  rs.fogStartDistance = fogStart_.Restore(rs.fogStartDistance);
  rs.fogEndDistance = fogEnd_.Restore(rs.fogEndDistance);
  rs.fogColor = fogColor_.Restore(rs.fogColor);
  rs.ambientSkyColor = ambientSky_.Restore(rs.ambientSkyColor);
  rs.ambientEquatorColor = ambientEquator_.Restore(rs.ambientEquatorColor);
  rs.ambientGroundColor = ambientGround_.Restore(rs.ambientGroundColor);
}

void RainLook::LateUpdate() {
  RenderWorld* rw = RenderWorld::Of(*this);
  if (!rw) return;
  RenderSettings& rs = rw->settings();
  // A sun at 1 becomes 0.3. Finding 0.3 next frame keeps the base at 1, so the dimming does not
  // compound to 0.09; finding 0.8 makes that the base and gives 0.24.
  if (Light* sun = rs.sun.get()) sun->intensity = sun_.Apply(sun->intensity, [&](float v) { return v * sunLight; });
  // Fog at every level: rain without it reads as a sunny day with scratches.
  rs.fog = fog_.Apply(rs.fog, [](bool) { return true; });
  rs.fogStartDistance = fogStart_.Apply(rs.fogStartDistance, [&](float v) { return v * fogReach; });
  rs.fogEndDistance = fogEnd_.Apply(rs.fogEndDistance, [&](float v) { return v * fogReach; });
  rs.fogColor = fogColor_.Apply(rs.fogColor, [&](Color c) {
    const float grey = c.grayscale();
    return Times(Color::Lerp(c, Color(grey, grey, grey * 1.04f, c.a), fogGrey), fogBrightness);
  });
  // The drops are not lit: they take the day's light as a whole, so they do not glow at night.
  if (ParticleSystem* drops = GetComponent<ParticleSystem>()) {
    // Kept once and never cleared, so later frames scale the same colour, not an already darkened
    // one.
    if (!dropColor_) dropColor_ = drops->startColor;
    // Read before the dimming below. A grey of 0.5 gives 0.6; 0.2 gives 0.24, raised to 0.3.
    const float light = std::clamp(rs.ambientSkyColor.grayscale() * 1.2f, 0.3f, 1.0f);
    drops->startColor = Color(dropColor_->r * light, dropColor_->g * light, dropColor_->b * light, dropColor_->a);
  }
  auto dim = [&](Color c) { return Times(c, ambientLight); };
  rs.ambientSkyColor = ambientSky_.Apply(rs.ambientSkyColor, dim);
  rs.ambientEquatorColor = ambientEquator_.Apply(rs.ambientEquatorColor, dim);
  rs.ambientGroundColor = ambientGround_.Apply(rs.ambientGroundColor, dim);
}

void RainLook::Wet() {
  // Already wet: saving again would record the darkened colours as the originals.
  if (!saved_.empty()) return;
  for (const MaterialPtr& m : wetMaterials) {
    if (!m) continue;
    saved_.push_back({m, m->color(), m->GetColor("_SpecColor"), m->GetFloat("_Glossiness"), m->GetFloat("_Sheen")});
    const Color c = m->color();
    m->color({c.r * wetDarken, c.g * wetDarken, c.b * wetDarken, c.a});
    m->SetColor("_SpecColor", wetSpecular);
    m->SetFloat("_Glossiness", wetGloss);
    m->SetFloat("_Sheen", wetSheen);
  }
}

void RainLook::Dry() {
  for (const WetSaved& s : saved_) {
    s.material->color(s.color);
    s.material->SetColor("_SpecColor", s.spec);
    s.material->SetFloat("_Glossiness", s.gloss);
    s.material->SetFloat("_Sheen", s.sheen);
  }
  saved_.clear();
}

void RainLook::SwapSky(bool overcast) {
  // A second swap would undo the first, so a repeated call must stop here.
  if (overcast == skySwapped_) return;
  if (!dome) dome = scene().FindObjectOfType<RealSky>(true);
  RealSky* sky = dome.get();
  if (!sky || overcastDay.empty()) return;
  // The dome's lists and ours trade places; the textures on show follow by index.
  std::swap(sky->sunRise, overcastSunRise);
  std::swap(sky->dayTime, overcastDay);
  std::swap(sky->sunSet, overcastSunSet);
  std::swap(sky->nightTime, overcastNight);
  // Set once the lists have changed places, so a dome without a material is still swapped back.
  skySwapped_ = overcast;
  MeshRenderer* r = sky->GetComponent<MeshRenderer>();
  Material* m = r ? r->material() : nullptr;
  if (!m) return;
  for (const char* slot : {"_Texture01", "_Texture02"}) {
    // After the swap our lists hold what the dome had until now, so they are the ones searched, in
    // either direction.
    Replace(*m, slot, overcastSunRise, sky->sunRise);
    Replace(*m, slot, overcastDay, sky->dayTime);
    Replace(*m, slot, overcastSunSet, sky->sunSet);
    Replace(*m, slot, overcastNight, sky->nightTime);
  }
}

}  // namespace tv
