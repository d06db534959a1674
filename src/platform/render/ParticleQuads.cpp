/*
 * Turns live particles into camera-facing squares or motion streaks. Each particle is brought to
 * world space and given its size, fade, direction and length; an inner loop then scatters its
 * drops, fades those near the camera and appends a quad for each one left. Quads go after whatever
 * `out` already holds, so emptying it is up to the caller.
 */
#include "platform/render/ParticleQuads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace tv {

namespace {

uint32_t Scramble(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  return h ^ (h >> 16);
}
// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Unit(uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

float Fade(const ParticleSystem& ps, const ParticleSystem::Particle& p) {
  if (p.lifetime <= 0) return 1;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  if (ps.fadeIn <= 0) return 1 - t;
  // With fadeIn 0.25 this gives 0.4 at a tenth of the life, 1 in the middle and 0.4 again at nine
  // tenths.
  return std::clamp(std::min(t, 1 - t) / ps.fadeIn, 0.0f, 1.0f);
}

}  // namespace

void AppendParticleQuads(const ParticleSystem& ps, Color base, const ParticleView& view,
                         std::vector<ParticleQuad>& out) {
  const Matrix4x4& m = ps.transform().localToWorldMatrix();
  const int drops = std::max(ps.dropsPerParticle, 1);
  const bool cluster = drops > 1 && ps.clusterBox != Vector3::zero();
  // Streak width in metres at one metre, multiplied by distance below: 1.5 px at 500 px per metre
  // is 0.003 m, so 0.03 m at 10 m.
  const float pixelWidth = ps.streakPixels / std::max(view.pixelsPerMetre, 1e-3f);
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const Vector3 pos = ps.worldSpace ? p.position : m.MultiplyPoint3x4(p.position);
    const Vector3 vel = ps.worldSpace ? p.velocity : ps.transform().TransformDirection(p.velocity);
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    const float size = p.size * (1 + (ps.sizeOverLife - 1) * life);
    Color c = base;
    c.a *= Fade(ps, p);
    if (c.a <= 0.002f) continue;
    // A streak's direction and length are the particle's, shared by its drops.
    const Vector3 rel = vel - view.velocity;
    const float speed = rel.magnitude();
    const Vector3 dir = speed > 1e-3f ? rel * (1 / speed) : Vector3{0, -1, 0};
    // The upper limit is raised to size where needed, since std::clamp requires low <= high.
    const float length = std::clamp(speed * ps.streakShutter, size, std::max(ps.streakMaxLength, size));
    uint32_t h = p.seed;
    for (int d = 0; d < drops; ++d) {
      Vector3 at = pos;
      Color dc = c;
      if (cluster) {
        const uint32_t hx = Scramble(h + 0x9e3779b9u), hy = Scramble(hx), hz = Scramble(hy);
        // Moved on before the near fade can skip a drop, so the drops after it keep their places.
        h = hz;
        at += Vector3{(Unit(hx) - 0.5f) * ps.clusterBox.x, (Unit(hy) - 0.5f) * ps.clusterBox.y,
                      (Unit(hz) - 0.5f) * ps.clusterBox.z};
        dc.a *= 0.55f + 0.45f * Unit(Scramble(hz ^ 0x5bd1e995u));  // some drops catch more light
      }
      if (ps.nearFade > 0) {
        const float distance = (at - view.position).magnitude();
        // With nearFade 2 a drop is gone at 1 m, half faded at 1.5 m and untouched from 2 m.
        dc.a *= std::clamp((distance - 0.5f * ps.nearFade) / (0.5f * ps.nearFade), 0.0f, 1.0f);
        if (dc.a <= 0.002f) continue;
      }
      if (ps.look == ParticleLook::Billboard) {
        out.push_back({at, view.right * (size * 0.5f), view.up * (size * 0.5f), dc});
        continue;
      }
      // The head where the drop is, the tail where it was; across it faces the camera.
      const Vector3 centre = at - dir * (length * 0.5f);
      const Vector3 toCam = view.position - centre;
      const float distance = toCam.magnitude();
      Vector3 across = Vector3::Cross(dir, toCam);
      const float acrossLength = across.magnitude();
      // Seen end-on, the streak is parallel to the line of sight and the cross product vanishes,
      // so the camera's right stands in.
      across = acrossLength > 1e-6f ? across * (1 / acrossLength) : view.right;
      const float halfWidth = 0.5f * std::max(pixelWidth * distance, 0.002f);
      out.push_back({centre, across * halfWidth, dir * (length * 0.5f), dc});
    }
  }
}

}  // namespace tv
