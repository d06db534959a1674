// The renderer's shader programs, shared by its passes: the fixed ones built at start,
// the mesh and sky programs per feature set, built when first asked for and kept.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace tv {

// Texture units: the material's two textures and the shadow map.
constexpr GLint kUnitTex = 0, kUnitTex2 = 1, kUnitShadow = 2;
// The per-camera uniform block's binding.
constexpr GLuint kFrameBinding = 0;

class GlPrograms {
 public:
  GlPrograms() = default;
  ~GlPrograms();
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;

  // Builds the fixed programs and the fullest variants, so a shader fault shows at
  // start, not mid-run; false when one fails (the log says which).
  bool Build();

  // Mesh programs are built per feature set: a software rasteriser pays for every
  // branch, so features that are off are left out, not skipped.
  enum MeshFeature {
    kLit = 1,
    kShadows = 2,
    kFog = 4,
    kTwoTextures = 8,
    kTextured = 16,
    kSpecular = 32,
    kFogExp = 64,         // exponential fog (else linear)
    kVertexColors = 128,  // the mesh has colours other than white
    kLampShift = 8,       // bits 8..10: how many lamps reach the batch (0..4)
    kVignette = 4096,     // the grade darkens the corners
    kGrade = 8192,        // the grade's colour map is not the identity
    kSheen = 16384,       // the sky mirrored in paint, glass, chrome and wet ground
  };
  static constexpr int kMaxLamps = 4;
  struct MeshProgram {
    GLuint id = 0;
    GLint lamps = -1, color = -1, emission = -1, spec = -1, blend = -1, sheen = -1;
  };
  struct SkyProgram {
    GLuint id = 0;
    GLint invViewProj = -1, blends = -1, tint = -1, textures = -1, sun = -1;
  };
  // Null when the variant fails to build.
  const MeshProgram* Mesh(int features);
  // The sky's variants: textured or not, with or without the sun's glow in view, the
  // grade's colour map and a vignette.
  const SkyProgram* Sky(bool textured, bool sunInView, bool grade, bool vignette);

  GLuint depth = 0, ui = 0, uiPlain = 0, edges = 0, background = 0;
  GLuint billboard[2] = {};  // without, with a vignette
  GLint depthLightViewProj = -1, backgroundColor = -1;
  GLint billboardMode[2] = {-1, -1};
  GLint uiScreen = -1, uiPlainScreen = -1;

 private:
  std::unordered_map<int, MeshProgram> meshes_;
  SkyProgram skies_[16];
};

}  // namespace tv
