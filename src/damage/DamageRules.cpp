#include "damage/DamageRules.h"

#include <algorithm>
#include <cmath>

namespace tv::damage {

ImpactMeasures MeasureImpact(Vector3 F, float L, Vector3 N, Vector3 P, Vector3 carPosition, float maxMagnitude,
                             float stepFactor, float strengthScale) {
  ImpactMeasures im;
  im.m = std::min(F.magnitude(), maxMagnitude) * strengthScale;
  im.e = std::pow(0.5f * std::sqrt(im.m), 1.5f);
  // The traffic component scales the strength itself and has no step limit of its own.
  im.c = std::pow(0.5f * std::sqrt(std::max(0.0f, im.m * stepFactor)), 1.5f);
  im.Fc = Vector3::ClampMagnitude(F, L);
  im.d = F.normalized();
  const Vector3 n = (carPosition - P).normalized();
  im.s = Mathf::Clamp01(Vector3::Dot(im.d, N)) * (Vector3::Dot(im.d, n) + 1) * 0.5f;
  return im;
}

float ZoneShare(const Zones& z, Vector3 p) {
  if (!z.on) return 1;
  // A zero fade would divide by zero at the zone's edge: the ramp becomes a step.
  auto ramp = [&](float dist) {
    if (dist <= z.size) return 0.0f;
    if (z.fade > 0 && dist <= z.size + z.fade) return (dist - z.size) / z.fade;
    return 1.0f;
  };
  float t = ramp(Vector3::Distance(p, z.centre));
  if (z.mirrored) {
    const float b = Vector3::Distance(p, z.mirror);
    if (b <= z.size)
      t = 0;
    else if (z.fade > 0 && b <= z.size + z.fade)
      t = std::min(t, (b - z.size) / z.fade);
  }
  return t;
}

float VertexReach(float e) { return e > 0 ? std::pow(e, 1 / e) : 0; }

bool DeformVertices(std::span<Vector3> verts, const VertexStep& st) {
  const float e = st.e;
  const float reach = VertexReach(e);
  if (!(reach > 0)) return false;
  // Vertices beyond the reach fail the fall-off test; a squared distance rules them
  // out before the power and the noise. The margin keeps every vertex the exact test
  // would take.
  const float reach2 = reach * reach * 1.0001f + 1e-12f;
  const float cap = 0.01f * e;
  const float scale = 0.001f * e;
  const float capRadius2 = std::pow(0.1f, 2 / e) * 0.9999f;
  bool damaged = false;
  for (Vector3& p : verts) {
    const Vector3 off = p - st.point;
    const float dist2 = off.sqrMagnitude();
    if (dist2 >= reach2) continue;
    // Inside the cap's radius (dist^e <= 0.1) the step is the cap whatever the fall-off;
    // outside, dist^e as 2^(e/2 · log2 dist²): one logarithm and one power.
    const float f = dist2 <= capRadius2 ? cap : scale / std::exp2(0.5f * e * std::log2(dist2));
    if (f <= 0.001f) continue;
    damaged = true;
    Vector3 q, r = p;
    if (!st.seamless) {
      if (st.toSeam) r = st.toSeam->MultiplyPoint3x4(p);
      q = Vector3::Project(st.d, r);
    }
    const float g = st.perlin ? Mathf::PerlinNoise(100 * r.x, 100 * r.y) + 1 : 1;
    const float w = ZoneShare(st.zones, p) * st.k;
    p = p + (st.Y - q * g) * (w * std::min(cap, f) * st.s);
  }
  return damaged;
}

}  // namespace tv::damage
