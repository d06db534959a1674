// The quads a particle system is drawn with, worked out for any backend: squares
// facing the camera, or thin streaks along each drop's motion relative to the
// camera, so rain slants and lengthens with the viewer's speed.
#pragma once

#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Vector.h"
#include "platform/render/Effects.h"

namespace tv {

struct ParticleView {
  Vector3 position, right, up;  // the camera's
  Vector3 velocity;             // m/s, the camera's own motion
  float pixelsPerMetre = 500;   // on screen, one metre away
};

// A quad by its centre and half its two sides.
struct ParticleQuad {
  Vector3 centre, halfX, halfY;
  Color color;
};

// Appends one quad per drop of every live particle of `ps`, coloured `base` faded by its age.
void AppendParticleQuads(const ParticleSystem& ps, Color base, const ParticleView& view,
                         std::vector<ParticleQuad>& out);

}  // namespace tv
