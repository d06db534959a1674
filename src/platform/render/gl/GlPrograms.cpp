/*
 * Compiles the renderer's GL programs and finds the uniform locations the passes write to. Build
 * makes the fixed programs once, while Mesh and Sky make a variant when it is first asked for,
 * turning its features into #define lines and caching the result under them. Samplers are tied to
 * texture units and the "Frame" block to one shared binding point when a program is made, so
 * drawing code only binds textures and sets values. Making a variant changes the program in use,
 * so callers select the returned id themselves.
 */
#include "platform/render/gl/GlPrograms.h"

#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tv {

bool GlPrograms::Build() {
  depth = BuildProgram("shadow", glsl::kDepthVertex, glsl::kDepthFragment, false);
  edges = BuildProgram("edges", glsl::kFullscreenVertex, glsl::kEdgesFragment, false);
  const std::string backgroundBody = std::string(glsl::kGraded) + glsl::kBackgroundFragment;
  background = BuildProgram("background", glsl::kFullscreenVertex, backgroundBody.c_str(), true,
                            "#define FAR_PLANE\n#define VIGNETTE\n");
  const std::string billboardBody = std::string(glsl::kGraded) + glsl::kBillboardFragment;
  // Both variants grade their colours; index 1 adds the vignette.
  for (int v = 0; v < 2; ++v)
    billboard[v] = BuildProgram("billboard", glsl::kBillboardVertex, billboardBody.c_str(), true,
                                v ? "#define GRADE\n#define VIGNETTE\n" : "#define GRADE\n");
  ui = BuildProgram("interface", glsl::kUiVertex, glsl::kUiFragment, false);
  uiPlain = BuildProgram("plain interface", glsl::kUiVertex, glsl::kUiFragment, false, "#define PLAIN\n");
  // Building these feature sets now makes a shader error in them fail Build rather than a later
  // draw, and leaves both variants in the cache.
  const bool meshesBuild = Mesh(kLit | kShadows | kFog | kTextured | kSpecular | kVertexColors | kGrade |
                                kVignette | kMaxLamps << kLampShift) &&
                           Mesh(kFog | kFogExp | kTwoTextures);
  const bool skiesBuild = Sky(false, true, false, false) && Sky(true, true, true, true);
  // This comes before the location lookups, which need linked programs. On false, the locations
  // and sampler units below are not set.
  if (!meshesBuild || !skiesBuild || !depth || !edges || !background || !billboard[0] || !billboard[1] || !ui ||
      !uiPlain)
    return false;
  auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  depthLightViewProj = loc(depth, "u_lightViewProj");
  // glUniform1i writes to the program in use, so each program is selected before its sampler is
  // set.
  glUseProgram(edges);
  glUniform1i(loc(edges, "u_scene"), kUnitTex);
  backgroundColor = loc(background, "u_background");
  for (int v = 0; v < 2; ++v) {
    billboardMode[v] = loc(billboard[v], "u_mode");
    glUseProgram(billboard[v]);
    glUniform1i(loc(billboard[v], "u_tex"), kUnitTex);
  }
  uiScreen = loc(ui, "u_screen");
  uiPlainScreen = loc(uiPlain, "u_screen");
  glUseProgram(ui);
  glUniform1i(loc(ui, "u_tex"), kUnitTex);
  glUseProgram(0);
  // Mesh and sky variants bind their block as they are made; these three are bound here. A program
  // whose linked code has no such block reports GL_INVALID_INDEX, which must not be passed on as a
  // block.
  for (const GLuint p : {billboard[0], billboard[1], background}) {
    const GLuint block = glGetUniformBlockIndex(p, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, kFrameBinding);
  }
  return true;
}

GlPrograms::~GlPrograms() {
  for (const auto& [features, m] : meshes_) GlFree(GlObject::Program, m.id);
  for (const SkyProgram& p : skies_) GlFree(GlObject::Program, p.id);
  const GLuint programs[] = {depth, ui, uiPlain, edges, background, billboard[0], billboard[1]};
  GlFree(GlObject::Program, static_cast<GLsizei>(std::size(programs)), programs);
}

const GlPrograms::MeshProgram* GlPrograms::Mesh(int features) {
  // The lookup adds an empty entry for a new feature set. If the build fails its id stays 0, so
  // the next call with the same set tries again, and DrawItems skips the batches that got null.
  MeshProgram& m = meshes_[features];
  if (m.id) return &m;
  std::string defines;
  if (features & kLit) defines += "#define LIT\n";
  if (features & kShadows) defines += "#define SHADOWS\n";
  if (features & kFog) defines += "#define FOG\n";
  if (features & kTwoTextures) defines += "#define TWO_TEXTURES\n";
  if (features & kTextured) defines += "#define TEXTURED\n";
  if (features & kSpecular) defines += "#define SPECULAR\n";
  // The lamp count is a three-bit number, not a flag: 2 shifted up by kLampShift comes back as 2
  // and gives "#define LAMPS 2". Each count is therefore a program of its own.
  if (const int lamps = (features >> kLampShift) & 7; lamps > 0) defines += "#define LAMPS " + std::to_string(lamps) + "\n";
  if (features & kFogExp) defines += "#define FOG_EXP\n";
  if (features & kVertexColors) defines += "#define VERTEX_COLORS\n";
  if (features & kSheen) defines += "#define SHEEN\n";
  if (features & kVignette) defines += "#define VIGNETTE\n";
  if (features & kGrade) defines += "#define GRADE\n";
  // Joined once, since variants differ only in their defines.
  static const std::string fragment = std::string(glsl::kGraded) + glsl::kMeshFragment;
  m.id = BuildProgram("mesh", glsl::kMeshVertex, fragment.c_str(), true, defines);
  if (!m.id) return nullptr;
  auto loc = [&](const char* n) { return glGetUniformLocation(m.id, n); };
  // A uniform the variant does not use gets location -1, which glUniform calls ignore. That is why
  // the sampler lines below need no test of the features.
  m.lamps = loc("u_lamps");
  m.color = loc("u_color");
  m.emission = loc("u_emission");
  m.spec = loc("u_spec");
  m.blend = loc("u_blend");
  m.sheen = loc("u_sheen");
  glUseProgram(m.id);
  glUniform1i(loc("u_tex"), kUnitTex);
  glUniform1i(loc("u_tex2"), kUnitTex2);
  glUniform1i(loc("u_shadowMap"), kUnitShadow);
  const GLuint block = glGetUniformBlockIndex(m.id, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(m.id, block, kFrameBinding);
  return &m;
}

const GlPrograms::SkyProgram* GlPrograms::Sky(bool textured, bool sunInView, bool grade, bool vignette) {
  // Each flag has its own bit, so every combination has its own slot: textured and graded without
  // sun or vignette is 1 + 4 = 5.
  SkyProgram& p = skies_[(textured ? 1 : 0) | (sunInView ? 2 : 0) | (grade ? 4 : 0) | (vignette ? 8 : 0)];
  if (p.id) return &p;
  std::string defines;
  if (textured) defines += "#define SKY_TEXTURES\n";
  if (sunInView) defines += "#define SKY_SUN\n";
  if (vignette) defines += "#define VIGNETTE\n";
  if (grade) defines += "#define GRADE\n";
  const std::string vertex = std::string(glsl::kSkyCommon) + glsl::kSkyVertex;
  const std::string fragment = std::string(glsl::kSkyCommon) + glsl::kGraded + glsl::kSkyFragment;
  p.id = BuildProgram(textured ? "textured sky" : "sky", vertex.c_str(), fragment.c_str(), true, defines);
  if (!p.id) return nullptr;
  const GLuint block = glGetUniformBlockIndex(p.id, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, kFrameBinding);
  auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.invViewProj = loc("u_invViewProj");
  p.blends = loc("u_blends");
  p.tint = loc("u_tint");
  p.textures = loc("u_textures");
  p.sun = loc("u_sun");
  // Reached only when the variant is first built; a cached one returns above without touching the
  // program in use.
  glUseProgram(p.id);
  glUniform1i(loc("u_tex"), kUnitTex);
  glUniform1i(loc("u_tex2"), kUnitTex2);
  return &p;
}

}  // namespace tv
