// The arithmetic of one impact, apart from the components that apply it: how strong
// it is, how far it spreads, how well it lines up with the surface, how much the
// protected seat zones let through, and the vertex step over one mesh.
//
//   ImpactMeasures im = MeasureImpact(force, limit, normal, point, carPosition, 100, 1);
//   VertexStep step{...im, zones and frames in the mesh's space...};
//   bool moved = DeformVertices(verts, step);
#pragma once

#include <span>

#include "platform/base/Math.h"

namespace tv::damage {

struct ImpactMeasures {
  float m = 0;  // impact strength: |F| capped
  float e = 0;  // spread exponent (0.5 √m)^1.5
  float c = 0;  // step limit (0.5 √(m × damageFactor))^1.5
  float s = 0;  // alignment with the surface, 0..1
  Vector3 Fc;   // the force clamped to its limit, world space
  Vector3 d;    // the force's direction (zero for a zero force)
};

// `strengthScale` multiplies the capped strength (the traffic component's damage
// factor; 1 for the player car's), `stepFactor` scales only the step limit.
ImpactMeasures MeasureImpact(Vector3 force, float forceLimit, Vector3 surfaceNormal, Vector3 damagePoint,
                             Vector3 carPosition, float maxMagnitude, float stepFactor, float strengthScale = 1);

// The protected seat zones in one space: a centre, optionally its mirror, a radius
// inside which nothing moves and a ramp of `fade` outside it.
struct Zones {
  bool on = false;
  bool mirrored = false;
  Vector3 centre, mirror;
  float size = 0.7f, fade = 0.5f;
};
// The share of a step let through at `p`: 0 inside a zone, rising to 1 across the
// fade; with two zones the nearer decides. A zero fade is a hard edge.
float ZoneShare(const Zones& zones, Vector3 p);

// Distance within which the fall-off 0.001e / dist^e exceeds the 0.001 threshold:
// e^(1/e). Zero when e is 0 (nothing moves).
float VertexReach(float e);

struct VertexStep {
  Vector3 point;      // damage point, mesh space
  Vector3 Y;          // force in mesh space clamped to the step limit
  Vector3 d;          // force direction, world (the projection term uses it as is)
  float e = 0;        // spread exponent
  float s = 0;        // alignment
  float k = 1;        // mass coefficient
  Zones zones;        // in mesh space
  bool seamless = false;
  bool perlin = true;
  const Matrix4x4* toSeam = nullptr;  // mesh space to the seam keeper's, or null
};
// Moves every vertex within reach by w × min(0.01e, f) × s × (Y − q g). Returns
// whether any vertex was within reach (the mesh is then marked damaged).
bool DeformVertices(std::span<Vector3> verts, const VertexStep& step);

}  // namespace tv::damage
