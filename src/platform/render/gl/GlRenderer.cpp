#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/GlBackdropPass.h"
#include "platform/render/gl/GlFinishPass.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlInterfacePass.h"
#include "platform/render/gl/GlMeshDraws.h"
#include "platform/render/gl/GlOpaquePass.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/gl/GlSkyPass.h"
#include "platform/render/gl/GlTexturePass.h"
#include "platform/render/gl/GlTransparentPass.h"
#include "platform/render/gl/PngWriter.h"

namespace tv {

// In the order they are made and unmade: what the passes share first.
struct GlRenderer::Passes {
  explicit Passes(GlFrameStats& stats)
      : shadow(res, programs, frame, stats, instances),
        meshes(res, programs, frame, stats, instances),
        opaque(frame, stats, meshes),
        backdrop(frame, stats, meshes),
        sky(res, programs, frame, stats),
        transparent(res, programs, frame, stats, meshes),
        finish(programs, frame, stats),
        ui(res, programs, stats),
        textures(res) {}
  GlResources res;
  GlPrograms programs;
  GlFrameState frame;
  GlInstanceBuffer instances;
  GlShadowPass shadow;
  GlMeshDraws meshes;
  GlOpaquePass opaque;
  GlBackdropPass backdrop;
  GlSkyPass sky;
  GlTransparentPass transparent;
  GlFinishPass finish;
  GlInterfacePass ui;
  GlTexturePass textures;
};

GlRenderer::GlRenderer(GlSurface& surface) : surface_(surface) {}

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
  passes_ = std::make_unique<Passes>(stats_);
  if (!passes_->programs.Build()) {
    if (error) *error = "a shader program failed to build (see the log)";
    return false;
  }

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

GlRenderer::~GlRenderer() {
  FinishSwap();
  // The context must still be current: the window outlives its renderer.
  frame_.Release();
  passes_.reset();
}

void GlRenderer::FinishSwap() {
  if (!swapPending_) return;
  swapPending_ = false;
  surface_.SwapBuffers();
  swapped_ = true;
}

void GlRenderer::ShowLastFrame() {
  FinishSwap();
  stats_.EndPass(GlFrameStats::kPassSwap);
}

void GlRenderer::DrawFrame(RenderWorld& world) {
  stats_.EndPass(GlFrameStats::kPassGame);
  stats_.StartFrame();
  Passes& p = *passes_;
  p.meshes.StartFrame();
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
  p.frame.SetGrade(grade);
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
  if (graded && !p.finish.EnsureScene(sw, sh)) return;
  const GLuint finished = drawnToWindow_ ? 0 : frame_.fbo;
  const GLuint target = graded ? p.finish.sceneFbo() : finished;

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
    const Color black = p.frame.GradedColor(backdrop_ ? backdrop_->backgroundColor : Color::black());
    glClearColor(black.r, black.g, black.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The shadow map follows the front-most screen camera that draws the world.
  const Camera* mainCam = nullptr;
  for (const Camera* c : cameras_)
    if (!c->targetTexture && c->DrawsLayer(Layers::Default)) mainCam = c;
  p.shadow.Draw(world, cameras_, mainCam);
  stats_.EndPass(GlFrameStats::kPassShadow);

  // An overlay riding on the main camera is drawn in front of it first (see CameraStep).
  const Camera* overlay = nullptr;
  for (const Camera* c : cameras_)
    if (mainCam && IsOverlayOf(*c, *mainCam)) overlay = c;
  for (Camera* cam : cameras_) {
    if (cam == backdrop_) {
      ++stats_.counts.cameras;
      continue;  // drawn behind the next one, in its pass
    }
    if (overlay && (cam == overlay || cam == mainCam)) {
      if (cam == overlay) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      const int vw = graded ? sw : w, vh = graded ? sh : h;
      DrawCamera(world, *overlay, vw, vh, CameraStep::OverlayOpaque);
      DrawCamera(world, *cam, vw, vh, CameraStep::BehindOverlay);
      DrawCamera(world, *overlay, vw, vh, CameraStep::OverlayBlended);
      stats_.counts.cameras += 2;
      continue;
    }
    if (const auto& rt = cam->targetTexture) {
      const GlTarget* picture = p.textures.Bind(*cam);
      if (!picture) continue;
      DrawCamera(world, *cam, rt->width, rt->height);
      p.textures.Finish(*cam, *picture);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      DrawCamera(world, *cam, graded ? sw : w, graded ? sh : h);
    }
    ++stats_.counts.cameras;
  }
  p.textures.Sweep();

  if (offScreen) glFlush();
  if (graded) viewToFinish_ = {true, finished, w, h, sw, sh, smoothEdges};
  frameDrawn_ = true;
  if (stats_.frames() % 120 == 0) p.res.Sweep();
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
  Passes& p = *passes_;
  p.frame.SetCamera(world, cam);
  const bool skyDrawn = cam.clearFlags == CameraClearFlags::Skybox && world.settings().skybox;
  const Color background = !cam.targetTexture ? p.frame.GradedColor(cam.backgroundColor) : cam.backgroundColor;
  // A clear cannot darken the corners: under a vignette the background is drawn.
  const bool backgroundDrawn = p.frame.view.vignette && !skyDrawn &&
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

  p.frame.Upload(world, cam, viewProj, camPos, tw, th, stats_.counts);
  p.meshes.Collect(world, cam, tw, th, camPos);

  p.opaque.SetState();
  if (step != CameraStep::OverlayBlended) {
    p.opaque.Draw();
    if (&cam == backdropFront_ && step != CameraStep::OverlayOpaque) {
      p.backdrop.Draw(world, *backdrop_, cam, viewProj, camPos, tw, th);
      DepthRange(step == CameraStep::BehindOverlay ? kOverlayDepth : 0.0f, 1.0f);
      stats_.EndPass(GlFrameStats::kPassSky);
    }
    if (step != CameraStep::OverlayOpaque) {
      if (skyDrawn) p.sky.DrawSky(world, viewProj, cam);
      if (backgroundDrawn || backgroundBehind) p.sky.DrawBackground(background);
    }
    stats_.EndPass(GlFrameStats::kPassSky);
  }
  if (step != CameraStep::OverlayOpaque) p.transparent.Draw(world, cam, camPos);
  DepthRange(0.0f, 1.0f);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::Present(RenderWorld& world) {
  stats_.EndPass(GlFrameStats::kPassGame);  // the interface laid out since the frame was drawn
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
    passes_->finish.Draw(view.finished, view.w, view.h, view.sw, view.sh, view.smoothEdges);
  }
  frameDrawn_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, drawnToWindow_ ? 0 : frame_.fbo);
  glViewport(0, 0, w, h);
  passes_->ui.Draw(world.ui(), w, h);
  haveFrame_ = true;
  if (!swapOnPresent) return;
  if (!drawnToWindow_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_.EndPass(GlFrameStats::kPassUi);
  if (swapLate) {
    glFlush();  // hands the frame to the driver now; the swap waits for the next frame
    swapPending_ = true;
    return;
  }
  surface_.SwapBuffers();
  swapped_ = true;
  stats_.EndPass(GlFrameStats::kPassSwap);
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
