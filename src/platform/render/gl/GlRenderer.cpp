#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/PngWriter.h"

namespace tv {

namespace {

// Texture units: the material's two textures and the shadow map.
constexpr GLint kUnitTex = 0, kUnitTex2 = 1, kUnitShadow = 2;
constexpr GLuint kFrameBinding = 0;
constexpr GLsizeiptr kFrameBlockBytes = 336;  // the Frame block's std140 size

constexpr std::array<float, 12> kIdentityRows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// Exposure, saturation towards the luma, contrast about mid grey and the tint, in that
// order, as one affine map: rgb' = rows · rgb + w, three rows.
std::array<float, 12> GradeRows(const ColorGrade& g) {
  const float e = std::exp2(g.exposure), s = std::max(0.0f, g.saturation), k = std::max(0.0f, g.contrast);
  const float luma[3] = {0.299f, 0.587f, 0.114f};
  const float tint[3] = {g.tint.r, g.tint.g, g.tint.b};
  std::array<float, 12> rows{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rows[4 * i + j] = tint[i] * k * e * ((1 - s) * luma[j] + (i == j ? s : 0.0f));
    rows[4 * i + 3] = tint[i] * 0.5f * (1 - k);
  }
  return rows;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(GlSurface& surface, std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(surface));
  if (!r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string* error) {
#ifndef __EMSCRIPTEN__  // the browser's context is WebGL 2 (OpenGL ES 3.0) or none at all
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10);
    return false;
  }
#endif
  res_ = std::make_unique<GlResources>();
  depthProgram_ = BuildProgram("shadow", glsl::kDepthVertex, glsl::kDepthFragment, false);
  edgesProgram_ = BuildProgram("edges", glsl::kFullscreenVertex, glsl::kEdgesFragment, false);
  const std::string background = std::string(glsl::kGraded) + glsl::kBackgroundFragment;
  backgroundProgram_ =
      BuildProgram("background", glsl::kFullscreenVertex, background.c_str(), true, "#define FAR_PLANE\n#define VIGNETTE\n");
  const std::string billboard = std::string(glsl::kGraded) + glsl::kBillboardFragment;
  for (int v = 0; v < 2; ++v)
    billboardPrograms_[v] =
        BuildProgram("billboard", glsl::kBillboardVertex, billboard.c_str(), true,
                     v ? "#define GRADE\n#define VIGNETTE\n" : "#define GRADE\n");
  uiProgram_ = BuildProgram("interface", glsl::kUiVertex, glsl::kUiFragment, false);
  uiPlainProgram_ = BuildProgram("plain interface", glsl::kUiVertex, glsl::kUiFragment, false, "#define PLAIN\n");
  // The fullest variant is built now so a shader fault shows at start, not mid-run.
  const bool meshesBuild =
      MeshVariant(kLit | kShadows | kSoftShadows | kFog | kTextured | kSpecular | kVertexColors | kGrade | kVignette |
                  kMaxLamps << kLampShift) &&
      MeshVariant(kFog | kFogExp | kTwoTextures);
  const bool skiesBuild = SkyVariant(false, true, false, false) && SkyVariant(true, true, true, true);
  if (!meshesBuild || !skiesBuild || !depthProgram_ || !edgesProgram_ || !backgroundProgram_ || !billboardPrograms_[0] ||
      !billboardPrograms_[1] || !uiProgram_ || !uiPlainProgram_) {
    if (error) *error = "a shader program failed to build (see the log)";
    return false;
  }
  auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  depthLightViewProj_ = loc(depthProgram_, "u_lightViewProj");
  glUseProgram(edgesProgram_);
  glUniform1i(loc(edgesProgram_, "u_scene"), kUnitTex);
  backgroundColor_ = loc(backgroundProgram_, "u_background");
  for (int v = 0; v < 2; ++v) {
    billboardModes_[v] = loc(billboardPrograms_[v], "u_mode");
    glUseProgram(billboardPrograms_[v]);
    glUniform1i(loc(billboardPrograms_[v], "u_tex"), kUnitTex);
  }
  uiScreen_ = loc(uiProgram_, "u_screen");
  uiPlainScreen_ = loc(uiPlainProgram_, "u_screen");
  glUseProgram(uiProgram_);
  glUniform1i(loc(uiProgram_, "u_tex"), kUnitTex);
  glUseProgram(0);

  for (const GLuint p : {billboardPrograms_[0], billboardPrograms_[1], backgroundProgram_}) {
    const GLuint block = glGetUniformBlockIndex(p, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, kFrameBinding);
  }
  glGenBuffers(1, &frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferData(GL_UNIFORM_BUFFER, kFrameBlockBytes, nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUbo_);

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  const GLsizei bstride = sizeof(BillboardVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(20));

  static_assert(sizeof(UiVertex) == 32, "interface vertices are uploaded as they are");
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiEbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
  glBindVertexArray(0);

  // Drawing straight into the window needs its depth buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depthBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;
  if (!windowHasDepth_) Log::Info("renderer: the window has no depth buffer; frames are drawn off-screen and copied");

  Log::Info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

const GlRenderer::MeshProgram* GlRenderer::MeshVariant(int features) {
  MeshProgram& m = meshVariants_[features];
  if (m.id) return &m;
  std::string defines;
  if (features & kLit) defines += "#define LIT\n";
  if (features & kShadows) defines += "#define SHADOWS\n";
  if (features & kFog) defines += "#define FOG\n";
  if (features & kTwoTextures) defines += "#define TWO_TEXTURES\n";
  if (features & kTextured) defines += "#define TEXTURED\n";
  if (features & kSpecular) defines += "#define SPECULAR\n";
  if (features & kSoftShadows) defines += "#define SOFT_SHADOWS\n";
  if (const int lamps = (features >> kLampShift) & 7; lamps > 0) defines += "#define LAMPS " + std::to_string(lamps) + "\n";
  if (features & kFogExp) defines += "#define FOG_EXP\n";
  if (features & kVertexColors) defines += "#define VERTEX_COLORS\n";
  if (features & kSheen) defines += "#define SHEEN\n";
  if (features & kVignette) defines += "#define VIGNETTE\n";
  if (features & kGrade) defines += "#define GRADE\n";
  static const std::string fragment = std::string(glsl::kGraded) + glsl::kMeshFragment;
  m.id = BuildProgram("mesh", glsl::kMeshVertex, fragment.c_str(), true, defines);
  if (!m.id) return nullptr;
  auto loc = [&](const char* n) { return glGetUniformLocation(m.id, n); };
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

const GlRenderer::SkyProgram* GlRenderer::SkyVariant(bool textured, bool sunInView, bool grade, bool vignette) {
  SkyProgram& p = skyVariants_[(textured ? 1 : 0) | (sunInView ? 2 : 0) | (grade ? 4 : 0) | (vignette ? 8 : 0)];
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
  glUseProgram(p.id);
  glUniform1i(loc("u_tex"), kUnitTex);
  glUniform1i(loc("u_tex2"), kUnitTex2);
  return &p;
}

GlRenderer::~GlRenderer() {
  FinishSwap();
  // The context must still be current: the window outlives its renderer.
  for (RenderTarget& rt : renderTargets_) rt.target.Release();
  scene_.Release();
  frame_.Release();
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  for (const auto& [features, m] : meshVariants_)
    if (m.id) glDeleteProgram(m.id);
  for (const SkyProgram& p : skyVariants_)
    if (p.id) glDeleteProgram(p.id);
  for (GLuint p : {depthProgram_, uiProgram_, uiPlainProgram_, edgesProgram_, backgroundProgram_, billboardPrograms_[0], billboardPrograms_[1]})
    if (p) glDeleteProgram(p);
  const GLuint buffers[] = {frameUbo_, instanceVbo_, billboardVbo_, uiVbo_, uiEbo_};
  glDeleteBuffers(5, buffers);
  const GLuint vaos[] = {emptyVao_, billboardVao_, uiVao_};
  glDeleteVertexArrays(3, vaos);
  res_.reset();
}

const Light* GlRenderer::FindSun(RenderWorld& world) const {
  const auto& lights = world.lights.items;
  if (Light* sun = world.settings().sun.get())
    if (std::find(lights.begin(), lights.end(), sun) != lights.end()) return sun;
  for (const Light* l : lights)
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

void GlRenderer::FinishSwap() {
  if (!swapPending_) return;
  swapPending_ = false;
  surface_.SwapBuffers();
  swapped_ = true;
}

void GlRenderer::ShowLastFrame() {
  FinishSwap();
  EndPass(kPassSwap);
}

void GlRenderer::EndPass(Pass pass) {
  if (!timePasses) return;
  glFinish();
  const double now =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (passClock_ >= 0) passMs_[pass] += now - passClock_;
  passClock_ = now;
}

std::array<double, GlRenderer::kPasses> GlRenderer::PassTimes() const {
  std::array<double, kPasses> out{};
  if (frames_ == 0) return out;
  for (int i = 0; i < kPasses; ++i) out[i] = passMs_[i] / static_cast<double>(frames_);
  return out;
}

void GlRenderer::DrawFrame(RenderWorld& world) {
  EndPass(kPassGame);
  if (timePasses) {
    drawTotals_[0] += stats_.drawCalls;
    drawTotals_[1] += stats_.culled;
    drawTotals_[2] += static_cast<double>(stats_.triangles);
  }
  stats_ = {};
  unflushed_ = {};
  ++frames_;
  const int w = surface_.drawableWidth(), h = surface_.drawableHeight();
  const ColorGrade grade = world.BlendedGrade();
  // The 3D view at its share of the window; the interface keeps the window's size.
  const float scale = world.renderScale();
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  const bool scaled = sw != w || sh != h;
  // Scaled or edge-smoothed, the cameras draw off-screen and a pass finishes the view;
  // the grade needs none, every pixel is graded as it is drawn. Edges are smoothed at
  // full size only: drawn smaller, the view's filtered scaling up softens them, and
  // smoothing before it cost as much again and blurred the picture twice.
  const bool smoothEdges = world.quality().antiAliasing > 0 && !scaled;
  const bool graded = scaled || smoothEdges;
  gradeRows_ = GradeRows(grade);
  vignette_ = std::clamp(grade.vignette, 0.0f, 1.0f);
  // Straight into the window's back buffer unless a copy must outlive the swap: a
  // software rasteriser pays a whole-screen pass for the copy.
  drawnToWindow_ = DrawsToWindow();
  // The last frame is shown only now: its pixels were being filled in by the driver's
  // threads while the game worked out this one. When the cameras draw off-screen its
  // swap waits until Present, where the window is first drawn into: this frame's
  // scene is handed to the driver's threads at the end of this call, and they fill it
  // in while the interface is laid out instead of idling until the frame is finished.
  const bool offScreen = graded || !drawnToWindow_;
  viewToFinish_.pending = false;
  if (!offScreen) ShowLastFrame();
  if (drawnToWindow_) {
    frame_.Release();
  } else if (!frame_.Ensure(w, h)) {
    return;
  }
  if (graded && !scene_.Ensure(sw, sh)) return;
  const GLuint finished = drawnToWindow_ ? 0 : frame_.fbo;
  const GLuint target = graded ? scene_.fbo : finished;

  cameras_ = world.CamerasByDepth();
  // Off-screen cameras first so the screen samples this frame's pictures.
  std::stable_partition(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->targetTexture != nullptr; });

  // Black behind the cameras, unless the first screen camera paints every pixel itself
  // (its colour clear, or the sky behind its geometry): a clear is a pass over the screen.
  const auto screenFirst =
      std::find_if(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->targetTexture == nullptr; });
  // A backdrop (the sky dome's camera) goes behind the next camera, into the pixels that
  // one leaves empty: drawn first it would shade the whole view, most of it to be drawn
  // over. Its colour clear becomes the clear of the frame.
  backdrop_ = backdropFront_ = nullptr;
  if (screenFirst != cameras_.end() && screenFirst + 1 != cameras_.end()) {
    const Camera& back = **screenFirst;
    const Camera& front = **(screenFirst + 1);
    if (back.backdrop && back.clearFlags == CameraClearFlags::SolidColor && !front.targetTexture &&
        front.clearFlags == CameraClearFlags::Depth && front.rect == back.rect && !back.orthographic) {
      backdrop_ = &back;
      backdropFront_ = &front;
    }
  }
  const Rect* r = screenFirst != cameras_.end() && !backdrop_ ? &(*screenFirst)->rect : nullptr;
  const bool covered = r && r->xMin() <= 0 && r->yMin() <= 0 && r->xMax() >= 1 && r->yMax() >= 1 &&
                       ((*screenFirst)->clearFlags == CameraClearFlags::SolidColor ||
                        (*screenFirst)->clearFlags == CameraClearFlags::Skybox);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (!covered) {
    glViewport(0, 0, graded ? sw : w, graded ? sh : h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color black = GradedColor(backdrop_ ? backdrop_->backgroundColor : Color::black());
    glClearColor(black.r, black.g, black.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The shadow map follows the front-most screen camera that draws the world.
  const Camera* mainCam = nullptr;
  for (const Camera* c : cameras_)
    if (!c->targetTexture && c->DrawsLayer(Layers::Default)) mainCam = c;
  // What it draws casts, and what cameras riding on it draw (a cockpit over the view).
  shadowCasterMask_ = mainCam ? mainCam->cullingMask : 0;
  for (const Camera* c : cameras_)
    if (mainCam && !c->targetTexture && c->transform().parent() == &mainCam->transform()) shadowCasterMask_ |= c->cullingMask;
  DrawShadowMap(world, mainCam, w, h);
  EndPass(kPassShadow);

  // An overlay riding on the main camera is drawn in front of it first (see CameraStep).
  const Camera* overlay = nullptr;
  for (const Camera* c : cameras_)
    if (mainCam && IsOverlayOf(*c, *mainCam)) overlay = c;
  for (Camera* cam : cameras_) {
    if (cam == backdrop_) {
      ++stats_.cameras;
      continue;  // drawn behind the next one, in its pass
    }
    if (overlay && (cam == overlay || cam == mainCam)) {
      if (cam == overlay) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      const int vw = graded ? sw : w, vh = graded ? sh : h;
      DrawCamera(world, *overlay, vw, vh, CameraStep::OverlayOpaque);
      DrawCamera(world, *cam, vw, vh, CameraStep::BehindOverlay);
      DrawCamera(world, *overlay, vw, vh, CameraStep::OverlayBlended);
      stats_.cameras += 2;
      continue;
    }
    if (const auto& rt = cam->targetTexture) {
      if (!rt->texture || rt->width <= 0 || rt->height <= 0) continue;
      auto it = std::find_if(renderTargets_.begin(), renderTargets_.end(),
                             [&](const RenderTarget& t) { return t.textureId == rt->texture->id(); });
      if (it == renderTargets_.end()) {
        renderTargets_.push_back({rt->texture->id(), rt->texture, {}});
        it = renderTargets_.end() - 1;
      }
      if (!it->target.Ensure(rt->width, rt->height)) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, it->target.fbo);
      DrawCamera(world, *cam, rt->width, rt->height);
      // The CPU copy is what the game reads; the GPU copy is what materials sample.
      Texture& tex = *rt->texture;
      if (rt->readBack && tex.width() == rt->width && tex.height() == rt->height) {
        std::vector<uint8_t>& px = tex.mutablePixels();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, rt->width, rt->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      }
      res_->AliasTexture(rt->texture, it->target.color, rt->width, rt->height);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      DrawCamera(world, *cam, graded ? sw : w, graded ? sh : h);
    }
    ++stats_.cameras;
  }
  // Targets whose texture is gone are freed.
  std::erase_if(renderTargets_, [](RenderTarget& t) {
    if (!t.texture.expired()) return false;
    t.target.Release();
    return true;
  });

  if (offScreen) glFlush();
  if (graded) viewToFinish_ = {true, finished, w, h, sw, sh, smoothEdges};
  frameDrawn_ = true;
  if (frames_ % 120 == 0) res_->Sweep();
}

bool GlRenderer::IsOverlayOf(const Camera& overlay, const Camera& main) {
  return &overlay != &main && !overlay.targetTexture && !main.targetTexture &&
         overlay.clearFlags == CameraClearFlags::Depth && !overlay.orthographic && !main.orthographic &&
         overlay.rect == main.rect && overlay.depth > main.depth && overlay.transform().parent() == &main.transform();
}

namespace {
// The overlay's share of the depth range, nearest first: 24 bits leave it about
// 300 000 steps, plenty for a cabin.
constexpr float kOverlayDepth = 0.02f;

// The depth range under both APIs: the browser's has only the float form, while a
// desktop core profile before 4.1 has only the double one.
void DepthRange(float nearZ, float farZ) {
#ifdef __EMSCRIPTEN__
  glDepthRangef(nearZ, farZ);
#else
  glDepthRange(nearZ, farZ);
#endif
}
}  // namespace

void GlRenderer::DrawCamera(RenderWorld& world, const Camera& cam, int tw, int th, CameraStep step) {
  const int vx = static_cast<int>(std::lround(cam.rect.x * static_cast<float>(tw)));
  const int vy = static_cast<int>(std::lround(cam.rect.y * static_cast<float>(th)));
  const int vw = static_cast<int>(std::lround(cam.rect.width * static_cast<float>(tw)));
  const int vh = static_cast<int>(std::lround(cam.rect.height * static_cast<float>(th)));
  // A rect that runs past the target keeps its picture's shape: the viewport is the
  // whole rect (as the camera's projection assumes), only the scissor stops at the edge.
  const int sx = std::max(0, vx), sy = std::max(0, vy);
  const int sw = std::min(tw, vx + vw) - sx, sh = std::min(th, vy + vh) - sy;
  if (sw <= 0 || sh <= 0) return;
  glViewport(vx, vy, vw, vh);
  glScissor(sx, sy, sw, sh);
  glEnable(GL_SCISSOR_TEST);

  const Matrix4x4 view = cam.worldToCameraMatrix();
  const Matrix4x4 viewProj = cam.projectionMatrix(cam.aspect(tw, th)) * view;
  const Vector3 camPos = cam.transform().position();
  // The screen's picture is graded; one drawn into a texture is graded where it is shown.
  const bool onScreen = !cam.targetTexture;
  gradeThisCamera_ = onScreen && gradeRows_ != kIdentityRows;
  vignetteThisCamera_ = onScreen && vignette_ > 0;
  const bool skyDrawn = cam.clearFlags == CameraClearFlags::Skybox && world.settings().skybox;
  const Color background = onScreen ? GradedColor(cam.backgroundColor) : cam.backgroundColor;
  // A clear cannot darken the corners: under a vignette the background is drawn.
  const bool backgroundDrawn = vignetteThisCamera_ && !skyDrawn &&
                               (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox);

  const bool inOverlay = step == CameraStep::OverlayOpaque || step == CameraStep::OverlayBlended;
  DepthRange(step == CameraStep::BehindOverlay ? kOverlayDepth : 0.0f, inOverlay ? kOverlayDepth : 1.0f);
  // Behind an overlay already drawn nothing may be cleared: the colour a clear would
  // give is drawn at the far plane instead.
  const bool keepsOverlay = step == CameraStep::BehindOverlay || step == CameraStep::OverlayBlended;
  const bool backgroundBehind = step == CameraStep::BehindOverlay && !skyDrawn &&
                                (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox);
  glDepthMask(GL_TRUE);
  if (!keepsOverlay) switch (cam.clearFlags) {
    case CameraClearFlags::Skybox: {
      if (skyDrawn) {
        glClear(GL_DEPTH_BUFFER_BIT);  // the sky fills what the geometry leaves, after it
      } else {
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      break;
    }
    case CameraClearFlags::SolidColor:
      glClearColor(background.r, background.g, background.b, background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  UploadFrameBlock(world, cam, viewProj, camPos, tw, th);
  CollectDraws(world, cam, tw, th, camPos);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Triangles face where Cross(b - a, c - a) points: clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  fogThisCamera_ = world.settings().fog;
  expFogThisCamera_ = world.settings().fogMode != FogMode::Linear;
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadowsThisFrame_ ? shadowTex_ : 0);
  if (step != CameraStep::OverlayBlended) {
    DrawItems(opaque_, true);
    EndPass(kPassOpaque);
    if (&cam == backdropFront_ && step != CameraStep::OverlayOpaque) {
      DrawBackdrop(world, cam, viewProj, camPos, tw, th);
      DepthRange(step == CameraStep::BehindOverlay ? kOverlayDepth : 0.0f, 1.0f);
      EndPass(kPassSky);
    }
    if (step != CameraStep::OverlayOpaque) {
      if (skyDrawn) DrawSky(world, viewProj, cam);
      if (backgroundDrawn || backgroundBehind) DrawBackground(background);
    }
    EndPass(kPassSky);
  }
  if (step != CameraStep::OverlayOpaque) DrawBlended(world, cam, camPos);
  DepthRange(0.0f, 1.0f);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::DrawBackdrop(RenderWorld& world, const Camera& front, const Matrix4x4& frontViewProj,
                              Vector3 frontPos, int tw, int th) {
  const Camera& back = *backdrop_;
  opaque_.swap(keptOpaque_);
  transparent_.swap(keptTransparent_);
  instances_.swap(keptInstances_);
  instanceBounds_.swap(keptInstanceBounds_);
  blockGroups_.swap(keptBlockGroups_);
  const uint32_t keptUngrouped = ungroupedBlocks_;
  const Vector3 backPos = back.transform().position();
  UploadFrameBlock(world, back, back.projectionMatrix(back.aspect(tw, th)) * back.worldToCameraMatrix(), backPos, tw, th);
  CollectDraws(world, back, tw, th, backPos);
  // At the far plane: only where the depth clear is still untouched.
  DepthRange(1.0f, 1.0f);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  DrawItems(opaque_, true);
  glDepthMask(GL_TRUE);
  opaque_.swap(keptOpaque_);
  transparent_.swap(keptTransparent_);
  instances_.swap(keptInstances_);
  instanceBounds_.swap(keptInstanceBounds_);
  blockGroups_.swap(keptBlockGroups_);
  ungroupedBlocks_ = keptUngrouped;
  camPos_ = frontPos;
  UploadFrameBlock(world, front, frontViewProj, frontPos, tw, th);
}

void GlRenderer::DrawBlended(RenderWorld& world, const Camera& cam, Vector3 camPos) {
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Back to front one by one: a batch would blend its copies in the wrong order.
  DrawItems(transparent_, false);
  DrawBillboards(world, cam, camPos);
  EndPass(kPassTransparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::UploadFrameBlock(RenderWorld& world, const Camera& cam, const Matrix4x4& viewProj, Vector3 camPos,
                                  int tw, int th) {
  struct Block {
    float viewProj[16], shadowMatrix[16];
    float cameraPos[4], sunDir[4], sunColor[4], ambientSky[4], ambientEquator[4], ambientGround[4];
    float fogColor[4], fogParams[4];
    float counts[4];
    float grade[12], vignette[4];
  } b{};
  static_assert(sizeof(Block) == kFrameBlockBytes, "matches the Frame block's std140 layout");
  auto put = [](float* dst, float x, float y, float z, float w) {
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
    dst[3] = w;
  };
  std::memcpy(b.viewProj, viewProj.data(), sizeof b.viewProj);
  std::memcpy(b.shadowMatrix, shadowMatrix_.data(), sizeof b.shadowMatrix);
  put(b.cameraPos, camPos.x, camPos.y, camPos.z, 1);
  const RenderSettings& s = world.settings();
  if (const Light* sun = FindSun(world)) {
    const Vector3 d = sun->transform().forward().normalized();
    const Color c = sun->color * sun->intensity;
    put(b.sunDir, d.x, d.y, d.z, 1);
    put(b.sunColor, c.r, c.g, c.b, 1);
  }
  float amb = s.ambientIntensity;
  Color sky = s.ambientSkyColor, eq = s.ambientEquatorColor, ground = s.ambientGroundColor;
  if (s.ambientMode != AmbientMode::Trilight) eq = ground = sky;
  put(b.ambientSky, sky.r * amb, sky.g * amb, sky.b * amb, 1);
  put(b.ambientEquator, eq.r * amb, eq.g * amb, eq.b * amb, 1);
  put(b.ambientGround, ground.r * amb, ground.g * amb, ground.b * amb, 1);
  put(b.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fog ? 1.0f : 0.0f);
  const float fogRange = std::max(s.fogEndDistance - s.fogStartDistance, 0.001f);
  put(b.fogParams, static_cast<float>(static_cast<int>(s.fogMode)), s.fogEndDistance, 1.0f / fogRange, s.fogDensity);

  // The few point and spot lights nearest the camera; the quality level says how many.
  const int level = world.quality().level;
  const size_t limit = level <= 0 ? 1 : level == 1 ? 2 : 4;
  pointLights_.clear();
  for (const Light* l : world.lights.items)
    if (l->type != LightType::Directional && l->intensity > 0 && l->range > 0) pointLights_.push_back(l);
  auto nearer = [&](const Light* a, const Light* c) {
    return (a->transform().position() - camPos).sqrMagnitude() < (c->transform().position() - camPos).sqrMagnitude();
  };
  if (pointLights_.size() > limit) {
    std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<std::ptrdiff_t>(limit),
                      pointLights_.end(), nearer);
    pointLights_.resize(limit);
  }
  lamps_.resize(pointLights_.size());
  for (size_t i = 0; i < pointLights_.size(); ++i) {
    const Light& l = *pointLights_[i];
    const Vector3 p = l.transform().position(), d = l.transform().forward().normalized();
    const Color c = l.color * l.intensity;
    const float half = l.halfConeRadians();
    const bool spot = l.type == LightType::Spot;
    // The cone's edge runs from cos(half) to a fifth of the way on towards 1, as
    // t = (-pl · d) · scale + offset; a point light's scale 0 and offset 1 give 1.
    const float edgeOut = std::cos(half), edgeIn = edgeOut + 0.2f * (1 - edgeOut);
    const float coneScale = spot ? -1.0f / std::max(edgeIn - edgeOut, 1e-4f) : 0.0f;
    const float coneOffset = spot ? -edgeOut / std::max(edgeIn - edgeOut, 1e-4f) : 1.0f;
    lamps_[i] = {{p.x, p.y, p.z, 1.0f / l.range, c.r, c.g, c.b, coneScale, d.x, d.y, d.z, coneOffset},
                 p, d, l.range, std::cos(half), std::sin(half),
                 // A cone this wide is treated as a point light by the reach test.
                 spot && half < 1.5f};
  }
  stats_.pointLights = static_cast<int>(pointLights_.size());
  specularThisFrame_ = level >= 1;
  put(b.counts, 0, 0, 0, shadowTexel_);
  const std::array<float, 12>& rows = cam.targetTexture ? kIdentityRows : gradeRows_;  // textures: as they are
  std::copy(rows.begin(), rows.end(), b.grade);
  put(b.vignette, 2.0f / static_cast<float>(tw), 2.0f / static_cast<float>(th), vignetteThisCamera_ ? vignette_ : 0.0f, 0);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
}

void GlRenderer::DrawSky(RenderWorld& world, const Matrix4x4& viewProj, const Camera& cam) {
  const Material& m = *world.settings().skybox;
  // At the far plane behind everything opaque: only uncovered pixels run the sky's shader.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const TexturePtr t1 = m.GetTexture("_Texture01"), t2 = m.GetTexture("_Texture02");
  const Matrix4x4 inv = viewProj.inverse();
  Vector3 toSun{0, 1, 0};
  float sunBright = 0;
  if (const Light* sun = FindSun(world); sun && !cam.orthographic) {
    toSun = (sun->transform().forward() * -1.0f).normalized();
    sunBright = std::clamp(sun->intensity, 0.0f, 1.0f);
  }
  // The glow (toSun^400) is invisible beyond about 11.5 degrees from the sun: when
  // that circle misses the view, the pixels leave it out.
  auto ray = [&](float x, float y) {
    return (inv.MultiplyPoint({x, y, 1}) - inv.MultiplyPoint({x, y, -1})).normalized();
  };
  auto angle = [](Vector3 a, Vector3 b) { return std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f)); };
  const Vector3 middle = ray(0, 0);
  float viewRadius = 0;
  for (const float x : {-1.0f, 1.0f})
    for (const float y : {-1.0f, 1.0f}) viewRadius = std::max(viewRadius, angle(middle, ray(x, y)));
  const bool sunInView = sunBright > 0 && angle(middle, toSun) < viewRadius + 0.21f;
  const SkyProgram* program = SkyVariant(t1 || t2, sunInView, gradeThisCamera_, vignetteThisCamera_);
  if (!program) return;
  const SkyProgram& sp = *program;
  glUseProgram(sp.id);
  glUniformMatrix4fv(sp.invViewProj, 1, GL_FALSE, inv.data());
  glUniform4f(sp.blends, m.GetFloat("_Blend"), m.GetFloat("_Blend2"), m.GetFloat("_Blend3"), 0);
  const Color tint = m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : Color::white();
  glUniform4f(sp.tint, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(sp.textures, t1 ? 1.0f : 0.0f, t2 ? 1.0f : 0.0f, 0, 0);
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  glBindTexture(GL_TEXTURE_2D, res_->Texture(t1));
  glActiveTexture(GL_TEXTURE0 + kUnitTex2);
  glBindTexture(GL_TEXTURE_2D, res_->Texture(t2));
  glUniform4f(sp.sun, toSun.x, toSun.y, toSun.z, sunBright);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

Color GlRenderer::GradedColor(Color c) const {
  const std::array<float, 12>& m = gradeRows_;
  auto row = [&](int i) { return std::clamp(m[4 * i] * c.r + m[4 * i + 1] * c.g + m[4 * i + 2] * c.b + m[4 * i + 3], 0.0f, 1.0f); };
  return Color(row(0), row(1), row(2), c.a);
}

void GlRenderer::DrawBackground(Color graded) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(backgroundProgram_);
  glUniform4f(backgroundColor_, graded.r, graded.g, graded.b, graded.a);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void GlRenderer::FinishView(GLuint finished, int w, int h, int sw, int sh, bool smoothEdges) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  if (sw != w || sh != h) {
    // The driver's own scaled copy: cheaper than a program's pass over the window, and
    // its filter already softens the steps of edges drawn smaller.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finished);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  } else if (smoothEdges) {
    glBindFramebuffer(GL_FRAMEBUFFER, finished);
    glViewport(0, 0, w, h);
    glUseProgram(edgesProgram_);
    glActiveTexture(GL_TEXTURE0 + kUnitTex);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, finished);
  glViewport(0, 0, w, h);
}

void GlRenderer::Present(RenderWorld& world) {
  EndPass(kPassGame);  // the interface laid out since the frame was drawn
  ShowLastFrame();     // at the latest now, before its back buffer is drawn into
  swapped_ = false;
  const int w = surface_.drawableWidth(), h = surface_.drawableHeight();
  const ViewToFinish view = std::exchange(viewToFinish_, {});
  const bool resized = view.pending && (view.w != w || view.h != h);
  if (!frameDrawn_ || resized || (!drawnToWindow_ && (!frame_.fbo || frame_.width != w || frame_.height != h))) {
    // Nothing drawn yet, or resized between drawing and presenting: start this
    // frame clean at the new size.
    drawnToWindow_ = DrawsToWindow();
    if (!drawnToWindow_ && !frame_.Ensure(w, h)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, drawnToWindow_ ? 0 : frame_.fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (view.pending) {
    FinishView(view.finished, view.w, view.h, view.sw, view.sh, view.smoothEdges);
    EndPass(kPassGrade);
  }
  frameDrawn_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, drawnToWindow_ ? 0 : frame_.fbo);
  glViewport(0, 0, w, h);
  DrawUi(world.ui(), w, h);
  haveFrame_ = true;
  if (!swapOnPresent) return;
  if (!drawnToWindow_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EndPass(kPassUi);
  if (swapLate) {
    glFlush();  // hands the frame to the driver now; the swap waits for the next frame
    swapPending_ = true;
    return;
  }
  surface_.SwapBuffers();
  swapped_ = true;
  EndPass(kPassSwap);
}

void GlRenderer::DrawUi(const UiDrawList& ui, int w, int h) {
  if (ui.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Untextured shapes (panels, bars, icons) take a program without the texture read.
  glUseProgram(uiPlainProgram_);
  glUniform2f(uiPlainScreen_, static_cast<float>(w), static_cast<float>(h));
  glUseProgram(uiProgram_);
  glUniform2f(uiScreen_, static_cast<float>(w), static_cast<float>(h));
  bool plain = false;
  glBindVertexArray(uiVao_);
  const size_t vbytes = ui.vertices().size() * sizeof(UiVertex), ibytes = ui.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  if (vbytes > uiVertexCapacity_) {
    uiVertexCapacity_ = std::max(vbytes, uiVertexCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), ui.vertices().data());
  if (ibytes > uiIndexCapacity_) {
    uiIndexCapacity_ = std::max(ibytes, uiIndexCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), ui.indices().data());
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  const size_t indexCount = ui.indices().size();
  for (const UiDrawCommand& c : ui.commands()) {
    if (c.indexCount == 0 || c.firstIndex + c.indexCount > indexCount) continue;
    if (c.clipped) {
      const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
      const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
      const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (plain != !c.texture) {
      plain = !c.texture;
      glUseProgram(plain ? uiPlainProgram_ : uiProgram_);
    }
    if (!plain) glBindTexture(GL_TEXTURE_2D, res_->Texture(c.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

bool GlRenderer::ReadLastFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!haveFrame_) return false;
  if (drawnToWindow_) {
    // The back buffer holds the frame only until it is swapped.
    if (swapped_) return false;
    w = surface_.drawableWidth();
    h = surface_.drawableHeight();
  } else {
    if (!frame_.fbo) return false;
    w = frame_.width;
    h = frame_.height;
  }
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawnToWindow_ ? 0 : frame_.fbo);
  if (drawnToWindow_) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  if (!ReadLastFrame(readback_, w, h)) {
    Log::Warning("screenshot: no frame to read (none drawn yet, or it went straight to the window), nothing written to " + path);
    return false;
  }
  // The picture is opaque whatever the alpha the blending left.
  for (size_t i = 3; i < readback_.size(); i += 4) readback_[i] = 255;
  return WritePng(path, w, h, readback_);
}

}  // namespace tv
