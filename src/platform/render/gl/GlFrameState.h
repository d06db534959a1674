// What the passes of a frame share besides the programs and the statistics: the
// frame's grade, the sun's shadow map as the shadow pass left it, and the camera
// being drawn (its uniform block on the GPU, its feature flags and its lamps).
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameStats.h"

namespace tv {

// The scene's sun: the one it names when that light is on, else its first directional light.
const Light* FindSun(RenderWorld& world);

class GlFrameState {
 public:
  GlFrameState();  // the context must be current
  ~GlFrameState();
  GlFrameState(const GlFrameState&) = delete;
  GlFrameState& operator=(const GlFrameState&) = delete;

  // The frame's grade (rgb' = rows · rgb + w, three rows) and vignette strength 0..1;
  // the cameras drawing into textures leave theirs to the screen that shows them.
  void SetGrade(const ColorGrade& g);
  std::array<float, 12> gradeRows{};
  float vignette = 0;
  // `c` through the frame's grade, without the vignette; clamped to 0..1.
  Color GradedColor(Color c) const;

  // The sun's shadow map this frame: drawn or not, its texture and the matrix from
  // the world to its texels.
  struct Shadow {
    bool drawn = false;
    GLuint texture = 0;
    Matrix4x4 matrix = Matrix4x4::identity();
    float texel = 0;
  } shadow;

  // The camera being drawn: whether it takes the grade and the vignette (on the
  // screen; a texture is graded where it is shown), its fog and where it stands.
  struct View {
    bool grade = false, vignette = false;
    bool fog = false, expFog = false;
    bool specular = false;  // highlights are for the levels above the lowest
    bool wet = false;       // it rains: wet surfaces show their sheen at every level
    float pixelsPerMetre = 500;  // on the target, one metre away
    float viewPixels = 720;      // the view's height on the target
    Vector3 position;
  } view;
  void SetCamera(RenderWorld& world, const Camera& cam);
  // The camera's uniform block and its lamps: the few point and spot lights nearest it.
  void Upload(RenderWorld& world, const Camera& cam, const Matrix4x4& viewProj, Vector3 camPos, int targetW,
              int targetH, GlFrameStats::Counts& counts);
  // The lamps' values their batches' uniforms get (position and range, colour and spot
  // flag, direction and cosine of the half cone) and what the test of whether one
  // reaches a batch needs, worked out once.
  struct Lamp {
    std::array<float, 12> uniforms;
    Vector3 position, axis;
    float range, cosHalfCone, sinHalfCone;
    bool spot;
  };
  std::vector<Lamp> lamps;
  // Whether a lamp can light anything inside the bounds.
  static bool LampReaches(const Lamp& lamp, const Bounds& b);

  GLuint emptyVao = 0;  // for the full-screen triangles, which need no vertex buffer

 private:
  GLuint frameUbo_ = 0;
  std::vector<const Light*> pointLights_;
};

}  // namespace tv
