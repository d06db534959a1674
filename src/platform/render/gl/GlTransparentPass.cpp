/*
 * Draws a camera's blended things over what is already in its target, testing depth but mostly not
 * writing it. Transparent meshes go first; then text, particles and flares are gathered on the CPU
 * as quads in one vertex array, cut into batches that each carry their own texture and blend
 * state, uploaded once and drawn in the order gathered. The pass also remembers where each camera
 * was, to give particles its velocity.
 */
#include "platform/render/gl/GlTransparentPass.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace tv {

GlTransparentPass::GlTransparentPass(GlResources& res, GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats,
                                     GlMeshDraws& meshes)
    : res_(res), programs_(programs), frame_(frame), stats_(stats), meshes_(meshes) {
  GlMake(GlObject::VertexArray, vao_);
  GlMake(GlObject::Buffer, vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Nine tightly packed floats, 36 bytes: position at 0, uv after three floats at 12, colour after
  // five at 20. A change to BillboardVertex must be matched here.
  const GLsizei stride = sizeof(BillboardVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  glBindVertexArray(0);
}

GlTransparentPass::~GlTransparentPass() {
  GlFree(GlObject::Buffer, vbo_);
  GlFree(GlObject::VertexArray, vao_);
}

void GlTransparentPass::Draw(RenderWorld& world, const Camera& cam, Vector3 camPos) {
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage builds up properly: 0.5 over an opaque
  // 1 gives 0.5 + 0.5 = 1, where the colour's factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  meshes_.DrawTransparent();
  DrawBillboards(world, cam, camPos);
  stats_.EndPass(GlFrameStats::kPassTransparent);
  // Depth clears obey this mask too, so leaving it off would stop a later glClear from resetting
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

Vector3 GlTransparentPass::CameraVelocity(RenderWorld& world, const Camera& cam, Vector3 camPos) {
  const double now = world.engine().time().time;
  CameraMotion& m = cameraMotion_[&cam];
  // Measured once per step of game time: a second draw at the same time, or a paused game, gets
  // the stored velocity and never divides by zero. A camera not seen before has time -1 and starts
  // at rest.
  if (now > m.time) {
    // A jump (a cut to another view, a respawn) is no motion worth a streak.
    const Vector3 v = m.time >= 0 ? (camPos - m.position) * static_cast<float>(1.0 / (now - m.time)) : Vector3::zero();
    // A 5 m move in 0.02 s is 250 m/s and counts as a jump. The position is stored all the same,
    // so the next step is measured from the new place.
    m.velocity = v.sqrMagnitude() < 150.0f * 150.0f ? v : Vector3::zero();
    m.position = camPos;
    m.time = now;
  }
  return m.velocity;
}

void GlTransparentPass::DrawBillboards(RenderWorld& world, const Camera& cam, Vector3 camPos) {
  verts_.clear();
  batches_.clear();
  const Vector3 right = cam.transform().right(), up = cam.transform().up();
  auto quad = [&](Vector3 c, Vector3 ax, Vector3 ay, Color col, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1) {
    // ax and ay are half the quad's sides, so the corners lie at the centre plus or minus each;
    // the six vertices make two triangles sharing the p10-p01 edge.
    const Vector3 p00 = c - ax - ay, p10 = c + ax - ay, p01 = c - ax + ay, p11 = c + ax + ay;
    const BillboardVertex q[6] = {
        {p00.x, p00.y, p00.z, u0, v0, col.r, col.g, col.b, col.a}, {p01.x, p01.y, p01.z, u0, v1, col.r, col.g, col.b, col.a},
        {p10.x, p10.y, p10.z, u1, v0, col.r, col.g, col.b, col.a}, {p10.x, p10.y, p10.z, u1, v0, col.r, col.g, col.b, col.a},
        {p01.x, p01.y, p01.z, u0, v1, col.r, col.g, col.b, col.a}, {p11.x, p11.y, p11.z, u1, v1, col.r, col.g, col.b, col.a}};
    verts_.insert(verts_.end(), q, q + 6);
  };
  auto batch = [&](uint32_t first, float mode, bool glow, bool additive, bool depthWrite, GLuint tex) {
    // Takes everything appended since `first`, so it must be called right after its own quads;
    // with none added, no batch is made.
    const uint32_t count = static_cast<uint32_t>(verts_.size()) - first;
    if (count > 0) batches_.push_back({first, count, mode, glow, additive, depthWrite, false, tex});
  };

  // 3D text: flat bars in the object's xy plane, readable from its -z side.
  for (const TextMesh* t : world.texts.items) {
    if (!cam.DrawsLayer(t->gameObject().layer()) || t->text.empty()) continue;
    const uint32_t first = static_cast<uint32_t>(verts_.size());
    const Matrix4x4& m = t->transform().localToWorldMatrix();
    for (const TextQuad& q : textLayout_.Layout(t->text, t->anchor, t->characterSize)) {
      // Three transformed corners are enough, since an affine matrix keeps a rectangle a
      // parallelogram; the half sides come from their differences.
      const Vector3 a = m.MultiplyPoint3x4({q.min.x, q.min.y, 0}), bx = m.MultiplyPoint3x4({q.max.x, q.min.y, 0});
      const Vector3 by = m.MultiplyPoint3x4({q.min.x, q.max.y, 0});
      const Vector3 ax = (bx - a) * 0.5f, ay = (by - a) * 0.5f;
      quad(a + ax + ay, ax, ay, t->color);
    }
    // Text is solid and writes depth, so particles and flares drawn later are hidden where they
    // lie behind it.
    batch(first, 2, false, false, true, res_.white());
  }

  // The velocity is asked for even when no particles are drawn, which keeps the camera's stored
  // position and time current.
  const ParticleView view{camPos, right, up, CameraVelocity(world, cam, camPos), frame_.view.pixelsPerMetre};
  for (const ParticleSystem* ps : world.particles.items) {
    if (!cam.DrawsLayer(ps->gameObject().layer()) || ps->particles().empty()) continue;
    Color tint = Color::white();
    TexturePtr tex;
    if (ps->material) {
      tint = ps->material->HasProperty("_TintColor") ? ps->material->GetColor("_TintColor") : ps->material->color();
      tex = ps->material->GetTexture("_Texture01");
    }
    const uint32_t first = static_cast<uint32_t>(verts_.size());
    quads_.clear();
    AppendParticleQuads(*ps, ps->startColor * tint, view, quads_);
    for (const ParticleQuad& q : quads_) quad(q.centre, q.halfX, q.halfY, q.color);
    batch(first, tex ? 1.0f : 0.0f, false, false, false, res_.Texture(tex));
  }

  const uint32_t flareFirst = static_cast<uint32_t>(verts_.size());
  // A glow keeps between these many pixels of radius per 720 of the view's height: a lamp
  // far down the road still reads as a light rather than a grey dot, and one passing
  // close by does not cover the screen (glare is a size on the eye, and its pixels cost).
  const float halfPerMetrePerPixel = frame_.view.viewPixels / 720.0f / std::max(frame_.view.pixelsPerMetre, 1e-3f);
  for (const LensFlare* f : world.flares.items) {
    if (!cam.DrawsLayer(f->gameObject().layer()) || f->brightness <= 0 || f->size <= 0) continue;
    Vector3 pos = f->transform().position();
    const Vector3 toCam = camPos - pos;
    const float dist = toCam.magnitude();
    // The quad holds the lamp's bright core and the faint glare around it.
    const float core = f->size * std::min(f->brightness, 4.0f) * 0.5f;
    // With a 1440-pixel view and 1000 pixels per metre the factor is 0.002: at 100 m the limits
    // are 1.6 and 22 m, so a core of 0.2 m, wanting 0.6, is raised to 1.6; at 10 m they are 0.16
    // and 2.2 and 0.6 stands.
    const float half = std::clamp(core * kGlareScale, kGlareMinPixels * halfPerMetrePerPixel * dist,
                                  kGlareMaxPixels * halfPerMetrePerPixel * dist);
    // Pulled toward the viewer so the lamp's own mesh does not hide its glow.
    if (dist > 1e-4f) pos = pos + toCam * (std::min(core, dist * 0.5f) / dist);
    // Far lamps dim, so a distant queue of them is a row of sparks, not one blot.
    Color c = f->color * (std::min(f->brightness, 1.0f) * std::min(1.0f, kGlareFullDistance / std::max(dist, 1.0f)));
    // The dimming is already in the colour, and additive blending multiplies by source alpha, so a
    // lower alpha would dim the glow again.
    c.a = 1;
    quad(pos, right * half, up * half, c);
  }
  // Adding light does not depend on order, so the flares share one batch unsorted.
  batch(flareFirst, 0, true, true, false, res_.white());

  if (batches_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = verts_.size() * sizeof(BillboardVertex);
  // Grows to at least double, so storage is seldom remade: 12,000 bytes needed against 10,000 held
  // makes 20,000. It never shrinks.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());
  const int variant = frame_.view.vignette ? 1 : 0;
  glUseProgram(programs_.billboard[variant]);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  for (const BillboardBatch& b : batches_) {
    // Depth writing and blending are set for every batch, so the text's depth writes do not carry
    // over to the particles.
    glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
    if (b.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Added light takes the grade without its constant.
    glUniform4f(programs_.billboardMode[variant], b.mode, b.glow ? 1.0f : 0.0f, b.additive ? 0.0f : 1.0f, 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats_.counts.drawCalls;
  }
  // Back to the state Draw set before the billboards.
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
}

}  // namespace tv
