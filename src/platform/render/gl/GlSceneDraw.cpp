// The scene part of a camera's drawing: which renderers it sees, their materials,
// the draw calls, billboards (particles, flares, 3D text) and the sun's shadow map.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/GlRenderer.h"

namespace tv {

namespace {

constexpr GLint kUnitTex = 0, kUnitTex2 = 1;

enum class ShaderKind { Standard, Unlit, Transparent, Emissive, Sky, SkyDome, Skin, Particle, Flare };

ShaderKind KindOf(const Shader& s) {
  static const std::pair<const char*, ShaderKind> names[] = {
      {"Unlit", ShaderKind::Unlit},     {"Transparent", ShaderKind::Transparent}, {"Emissive", ShaderKind::Emissive},
      {"Sky", ShaderKind::Sky},         {"SkyDome", ShaderKind::SkyDome},         {"Skin", ShaderKind::Skin},
      {"Particle", ShaderKind::Particle}, {"Flare", ShaderKind::Flare}};
  for (const auto& [n, k] : names)
    if (s.name == n) return k;
  return ShaderKind::Standard;
}

// Property names, made once so lookups build no strings.
struct Keys {
  const std::string color = "_Color", tex1 = "_Texture01", tex2 = "_Texture02", emissionColor = "_EmissionColor",
                    emission = "_Emission", intensity = "_Intensity", spec = "_SpecColor", gloss = "_Glossiness",
                    tint = "_TintColor", blend = "_Blend", skin = "_SkinColor", sheen = "_Sheen";
};
const Keys& K() {
  static const Keys keys;
  return keys;
}

// The block's value wins, but only for properties the material's shader has.
const MaterialValue* Lookup(const Material& m, const PropertyBlock* b, const std::string& key) {
  const MaterialValue* v = m.Get(key);
  if (!v) return nullptr;
  if (b)
    if (const MaterialValue* o = b->Get(key)) return o;
  return v;
}
Color AsColor(const MaterialValue* v, Color fallback) {
  if (v)
    if (const Color* c = std::get_if<Color>(v)) return *c;
  return fallback;
}
float AsFloat(const MaterialValue* v, float fallback) {
  if (v) {
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  }
  return fallback;
}
TexturePtr AsTexture(const MaterialValue* v) {
  if (v)
    if (const TexturePtr* t = std::get_if<TexturePtr>(v)) return *t;
  return nullptr;
}

// Inverse transpose of the upper 3x3 (column-major out); flips = a mirrored transform.
void NormalMatrix(const Matrix4x4& m, float out[9], bool& flips) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  const float det = a * A + b * B + c * C;
  flips = det < 0;
  const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
  // The cofactor matrix is det × inverse transpose; row r, column c goes to out[c * 3 + r].
  const float cof[3][3] = {{A, B, C}, {D, E, F}, {G, H, I}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = cof[r][col] * s;
}

GlInstance MakeInstance(const Matrix4x4& model, bool& flips) {
  GlInstance in;
  std::memcpy(in.model, model.data(), sizeof in.model);
  NormalMatrix(model, in.normal, flips);
  return in;
}

// Renderers whose bounds' sphere is smaller on screen than this (radius, px) are not drawn.
constexpr float kSmallestRadiusPx = 0.5f;

// Blocks past this many distinct ones each get a group of their own: the search is linear.
constexpr size_t kMaxBlockGroups = 32;

}  // namespace

// Whether a lamp can light anything inside the bounds: its range reaches them and,
// for a spot, the bounds' sphere touches the cone (headlights do not light the cabin
// behind them). Errs towards yes.
bool GlRenderer::LampReaches(const Lamp& lamp, const Bounds& b) {
  const Vector3 c = lamp.position;
  const Vector3 lo = b.min(), hi = b.max();
  const Vector3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
  if ((nearest - c).sqrMagnitude() >= lamp.range * lamp.range) return false;
  if (!lamp.spot) return true;
  const Vector3 v = b.center - c;
  const float radius = b.extents.magnitude();
  const float along = Vector3::Dot(v, lamp.axis);
  if (along < -radius) return false;
  const float across = std::sqrt(std::max(v.sqrMagnitude() - along * along, 0.0f));
  // Distance from the sphere's centre to the cone's surface.
  return across * lamp.cosHalfCone - along * lamp.sinHalfCone < radius;
}

// Everything one instanced call has to share besides the queue order.
auto GlRenderer::BatchState(const DrawItem& d) {
  return std::make_tuple(reinterpret_cast<uintptr_t>(d.material), reinterpret_cast<uintptr_t>(d.mesh), d.first,
                         d.count, d.blockGroup, d.renderer->receiveShadows, d.flips);
}

uint32_t GlRenderer::BlockGroup(const PropertyBlock* b) {
  if (!b) return 0;
  for (size_t i = 0; i < blockGroups_.size(); ++i)
    if (blockGroups_[i] == b || blockGroups_[i]->values() == b->values()) return static_cast<uint32_t>(i + 1);
  if (blockGroups_.size() < kMaxBlockGroups) {
    blockGroups_.push_back(b);
    return static_cast<uint32_t>(blockGroups_.size());
  }
  return static_cast<uint32_t>(kMaxBlockGroups + ++ungroupedBlocks_);
}

void GlRenderer::CollectDraws(RenderWorld& world, const Camera& cam, int tw, int th, Vector3 camPos) {
  camPos_ = camPos;
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  instanceBounds_.clear();
  blockGroups_.clear();
  ungroupedBlocks_ = 0;
  // Pixels per metre along the view's height, at one metre's distance for a
  // perspective view: what is smaller than about a pixel across is left out (far
  // props, the wheels and lamps of distant cars, a track's cones seen from above), as
  // a rasteriser pays for a whole block of pixels for each of them.
  const float viewPixels = static_cast<float>(th) * cam.rect.height;
  const float pixelsPerMetre =
      cam.orthographic ? 0.5f * viewPixels / std::max(cam.orthographicSize, 1e-3f)
                       : 0.5f * viewPixels / std::tan(0.5f * std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.01745329f);
  for (const MeshRenderer* r : world.renderers.items) {
    if (!cam.DrawsLayer(r->gameObject().layer())) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || r->sharedMaterials.empty()) continue;
    const Bounds b = r->bounds();
    const float distance = (b.center - camPos).magnitude();
    if (b.extents.magnitude() * pixelsPerMetre < kSmallestRadiusPx * (cam.orthographic ? 1.0f : distance) ||
        !cam.IsVisible(b, tw, th)) {
      ++stats_.culled;
      continue;
    }
    const GlMesh* gm = res_->Mesh(filter->sharedMesh);
    if (!gm || gm->submeshes.empty()) continue;
    bool flips = false;
    const uint32_t instance = static_cast<uint32_t>(instances_.size());
    instances_.push_back(MakeInstance(r->transform().localToWorldMatrix(), flips));
    instanceBounds_.push_back(b);
    const int slots = static_cast<int>(r->sharedMaterials.size());
    const int subs = static_cast<int>(gm->submeshes.size());
    // Extra materials draw the last sub-mesh again; sub-meshes without one are not drawn.
    for (int s = 0; s < std::max(slots, subs); ++s) {
      if (s >= slots || !r->sharedMaterials[s]) continue;
      const GlMesh::Range range = gm->submeshes[static_cast<size_t>(std::min(s, subs - 1))];
      if (range.count == 0) continue;
      const Material* m = r->sharedMaterials[s].get();
      const bool transparent = m->renderQueue >= 2500;
      const uint64_t queue = static_cast<uint64_t>(std::clamp(m->renderQueue, 0, 65535));
      const PropertyBlock* block = r->propertyBlockFor(s);
      DrawItem item{0, distance, gm, range.first, range.count, m, block, r, instance, BlockGroup(block), flips};
      if (transparent) {
        item.key = queue;
        transparent_.push_back(item);
      } else {
        const uint64_t matBits = (reinterpret_cast<uintptr_t>(m) >> 4) & 0xFFFFFF;
        item.key = (queue << 48) | (matBits << 24) | (reinterpret_cast<uintptr_t>(gm) >> 4 & 0xFFFFFF);
        opaque_.push_back(item);
      }
    }
  }
  // Ties are ordered by what a batch shares, so the copies one call can draw sit together.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.key != b.key ? a.key < b.key : BatchState(a) < BatchState(b);
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.key != b.key ? a.key < b.key : a.distance > b.distance;
  });
}

void GlRenderer::ResolveMaterial(const Material& m, const PropertyBlock* b, MaterialParams& p) {
  const Keys& k = K();
  const ShaderKind kind = KindOf(m.shader());
  p = MaterialParams{};
  p.color = AsColor(Lookup(m, b, k.color), Color::white());
  p.emission = Color::black();
  p.spec = AsColor(Lookup(m, b, k.spec), Color::black());
  p.gloss = AsFloat(Lookup(m, b, k.gloss), 0.5f);
  p.sheen = std::clamp(AsFloat(Lookup(m, b, k.sheen), 0), 0.0f, 1.0f);
  const TexturePtr t1 = AsTexture(Lookup(m, b, k.tex1));
  p.tex = res_->Texture(t1);
  p.textured = t1 != nullptr;
  p.tex2 = res_->white();
  const bool emissive = kind == ShaderKind::Emissive || AsFloat(Lookup(m, b, k.emission), 0) == 1.0f;
  if (emissive && m.Get(k.emissionColor))
    p.emission = AsColor(Lookup(m, b, k.emissionColor), Color::black()) * AsFloat(Lookup(m, b, k.intensity), 1.0f);
  switch (kind) {
    case ShaderKind::Standard:
    case ShaderKind::Transparent:
    case ShaderKind::Emissive: break;
    case ShaderKind::Skin: p.color = p.color * AsColor(Lookup(m, b, k.skin), Color::white()); break;
    case ShaderKind::Unlit: p.lit = 0; break;
    case ShaderKind::Sky:
    case ShaderKind::SkyDome:
      p.lit = 0;
      p.fog = 0;
      p.receiveShadows = 0;
      p.color = AsColor(Lookup(m, b, k.tint), Color::white());
      p.tex2 = res_->Texture(AsTexture(Lookup(m, b, k.tex2)));
      p.blend = AsFloat(Lookup(m, b, k.blend), 0);
      p.twoTextures = 1;
      break;
    case ShaderKind::Particle:
    case ShaderKind::Flare:
      p.lit = 0;
      p.color = AsColor(Lookup(m, b, k.tint), Color::white()) * p.color;
      break;
  }
}

void GlRenderer::UploadInstances() {
  const size_t bytes = instanceUpload_.size() * sizeof(GlInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // A fresh store each time: the draws still reading the last one need not be waited for.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceUpload_.data());
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, bool batch) {
  if (items.empty()) return;
  batches_.clear();
  instanceUpload_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& it = items[i];
    if (!batch || batches_.empty() || BatchState(items[batches_.back().item]) != BatchState(it))
      batches_.push_back({i, static_cast<uint32_t>(instanceUpload_.size()), 0, instanceBounds_[it.instance], 0});
    instanceUpload_.push_back(instances_[it.instance]);
    ++batches_.back().instances;
    batches_.back().bounds.Encapsulate(instanceBounds_[it.instance]);
  }
  UploadInstances();
  // Opaque batches go near to far, the far side of their bounds deciding, so a large
  // ground or road piece comes after what stands on it: the rasteriser's depth test
  // then skips the pixels that would be painted over. The queue order stays.
  if (batch) {
    for (Batch& bt : batches_)
      bt.order = (bt.bounds.center - camPos_).magnitude() + bt.bounds.extents.magnitude();
    std::sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
      const uint64_t qa = items[a.item].key >> 48, qb = items[b.item].key >> 48;
      if (qa != qb) return qa < qb;
      return a.order != b.order ? a.order < b.order : a.item < b.item;
    });
  }

  const Material* lastMaterial = nullptr;
  const PropertyBlock* lastBlock = nullptr;
  const GlMesh* lastMesh = nullptr;
  const MeshProgram* prog = nullptr;
  int lastFeatures = -1;
  bool frontCw = true;
  MaterialParams p;
  for (const Batch& bt : batches_) {
    const DrawItem& it = items[bt.item];
    const bool materialChanged = it.material != lastMaterial || it.block != lastBlock || !lastMaterial;
    if (materialChanged) {
      ResolveMaterial(*it.material, it.block, p);
      lastMaterial = it.material;
      lastBlock = it.block;
    }
    // Lamps that cannot reach the batch are left out of its pixels' work.
    float lamps[kMaxLamps * 12];
    int lampCount = 0;
    if (p.lit > 0)
      for (size_t l = 0; l < lamps_.size() && lampCount < kMaxLamps; ++l)
        if (LampReaches(lamps_[l], bt.bounds))
          std::copy(lamps_[l].uniforms.begin(), lamps_[l].uniforms.end(), lamps + 12 * lampCount++);
    int features = 0;
    if (p.lit > 0) features |= kLit;
    if (p.lit > 0 && shadowsThisFrame_ && p.receiveShadows > 0 && it.renderer->receiveShadows)
      features |= softShadowsThisFrame_ ? kShadows | kSoftShadows : kShadows;
    if (p.fog > 0 && fogThisCamera_) features |= expFogThisCamera_ ? kFog | kFogExp : kFog;
    if (p.twoTextures > 0) features |= kTwoTextures;
    if (p.textured) features |= kTextured;
    // A black highlight colour adds nothing: its per-pixel powers are left out.
    if (p.lit > 0 && specularThisFrame_ && (p.spec.r > 0 || p.spec.g > 0 || p.spec.b > 0)) features |= kSpecular;
    features |= lampCount << kLampShift;
    if (it.mesh->colored) features |= kVertexColors;
    if (gradeThisCamera_) features |= kGrade;
    if (vignetteThisCamera_) features |= kVignette;
    // Like the highlight, a rim for the levels above the lowest only.
    if (p.lit > 0 && specularThisFrame_ && p.sheen > 0) features |= kSheen;
    const bool programChanged = features != lastFeatures;
    if (programChanged) {
      prog = MeshVariant(features);
      lastFeatures = features;
      if (!prog) continue;
      glUseProgram(prog->id);
    }
    if (!prog) continue;
    if (materialChanged || programChanged) {
      glUniform4f(prog->color, p.color.r, p.color.g, p.color.b, p.color.a);
      glUniform3f(prog->emission, p.emission.r, p.emission.g, p.emission.b);
      // The exponent is worked out here once, not for every pixel, over the 8 of the
      // highlight's three squarings.
      glUniform4f(prog->spec, p.spec.r, p.spec.g, p.spec.b, std::exp2(10 * std::clamp(p.gloss, 0.0f, 1.0f) + 1) / 8);
      glUniform1f(prog->blend, p.blend);
      if (prog->sheen >= 0) glUniform1f(prog->sheen, p.sheen);
      glActiveTexture(GL_TEXTURE0 + kUnitTex);
      glBindTexture(GL_TEXTURE_2D, p.tex);
      glActiveTexture(GL_TEXTURE0 + kUnitTex2);
      glBindTexture(GL_TEXTURE_2D, p.tex2);
    }
    if (it.mesh != lastMesh) {
      glBindVertexArray(it.mesh->vao);
      lastMesh = it.mesh;
    }
    PointInstanceAttributes(instanceVbo_, bt.firstInstance);
    if (lampCount > 0) glUniform4fv(prog->lamps, 3 * lampCount, lamps);
    // A mirrored object turns its triangles' winding around.
    if (it.flips == frontCw) {
      frontCw = !it.flips;
      glFrontFace(frontCw ? GL_CW : GL_CCW);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(it.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(it.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(bt.instances));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(bt.instances);
    const int64_t triangles = static_cast<int64_t>(it.count / 3) * bt.instances;
    stats_.triangles += triangles;
    if (batch) HandOverIfDue(triangles);
  }
  if (!frontCw) glFrontFace(GL_CW);
}

void GlRenderer::HandOverIfDue(int64_t triangles) {
  ++unflushed_.draws;
  unflushed_.triangles += triangles;
  if (unflushed_.draws < kHandOverDraws && unflushed_.triangles < kHandOverTriangles) return;
  glFlush();
  unflushed_ = {};
  ++stats_.handOvers;
}

void GlRenderer::DrawBillboards(RenderWorld& world, const Camera& cam, Vector3 camPos) {
  billboardVerts_.clear();
  billboardBatches_.clear();
  const Vector3 right = cam.transform().right(), up = cam.transform().up();
  auto quad = [&](Vector3 c, Vector3 ax, Vector3 ay, Color col, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1) {
    const Vector3 p00 = c - ax - ay, p10 = c + ax - ay, p01 = c - ax + ay, p11 = c + ax + ay;
    const BillboardVertex q[6] = {
        {p00.x, p00.y, p00.z, u0, v0, col.r, col.g, col.b, col.a}, {p01.x, p01.y, p01.z, u0, v1, col.r, col.g, col.b, col.a},
        {p10.x, p10.y, p10.z, u1, v0, col.r, col.g, col.b, col.a}, {p10.x, p10.y, p10.z, u1, v0, col.r, col.g, col.b, col.a},
        {p01.x, p01.y, p01.z, u0, v1, col.r, col.g, col.b, col.a}, {p11.x, p11.y, p11.z, u1, v1, col.r, col.g, col.b, col.a}};
    billboardVerts_.insert(billboardVerts_.end(), q, q + 6);
  };
  auto batch = [&](uint32_t first, float mode, bool glow, bool additive, bool depthWrite, GLuint tex) {
    const uint32_t count = static_cast<uint32_t>(billboardVerts_.size()) - first;
    if (count > 0) billboardBatches_.push_back({first, count, mode, glow, additive, depthWrite, false, tex});
  };

  // 3D text: flat bars in the object's xy plane, readable from its -z side.
  for (const TextMesh* t : world.texts.items) {
    if (!cam.DrawsLayer(t->gameObject().layer()) || t->text.empty()) continue;
    const uint32_t first = static_cast<uint32_t>(billboardVerts_.size());
    const Matrix4x4& m = t->transform().localToWorldMatrix();
    for (const TextQuad& q : textLayout_.Layout(t->text, t->anchor, t->characterSize)) {
      const Vector3 a = m.MultiplyPoint3x4({q.min.x, q.min.y, 0}), bx = m.MultiplyPoint3x4({q.max.x, q.min.y, 0});
      const Vector3 by = m.MultiplyPoint3x4({q.min.x, q.max.y, 0});
      const Vector3 ax = (bx - a) * 0.5f, ay = (by - a) * 0.5f;
      quad(a + ax + ay, ax, ay, t->color);
    }
    batch(first, 2, false, false, true, res_->white());
  }

  for (const ParticleSystem* ps : world.particles.items) {
    if (!cam.DrawsLayer(ps->gameObject().layer()) || ps->particles().empty()) continue;
    Color tint = Color::white();
    TexturePtr tex;
    if (ps->material) {
      tint = ps->material->HasProperty("_TintColor") ? ps->material->GetColor("_TintColor") : ps->material->color();
      tex = ps->material->GetTexture("_Texture01");
    }
    const Color base = ps->startColor * tint;
    const Matrix4x4& m = ps->transform().localToWorldMatrix();
    const uint32_t first = static_cast<uint32_t>(billboardVerts_.size());
    for (const ParticleSystem::Particle& p : ps->particles()) {
      const Vector3 pos = ps->worldSpace ? p.position : m.MultiplyPoint3x4(p.position);
      const float life = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      Color c = base;
      c.a *= life;
      quad(pos, right * (p.size * 0.5f), up * (p.size * 0.5f), c);
    }
    batch(first, tex ? 1.0f : 0.0f, false, false, false, res_->Texture(tex));
  }

  const uint32_t flareFirst = static_cast<uint32_t>(billboardVerts_.size());
  for (const LensFlare* f : world.flares.items) {
    if (!cam.DrawsLayer(f->gameObject().layer()) || f->brightness <= 0 || f->size <= 0) continue;
    Vector3 pos = f->transform().position();
    const Vector3 toCam = camPos - pos;
    const float dist = toCam.magnitude();
    const float half = f->size * std::min(f->brightness, 4.0f) * 0.5f;
    // Pulled toward the viewer so the lamp's own mesh does not hide its glow.
    if (dist > 1e-4f) pos = pos + toCam * (std::min(half, dist * 0.5f) / dist);
    Color c = f->color * std::min(f->brightness, 1.0f);
    c.a = 1;
    quad(pos, right * half, up * half, c);
  }
  batch(flareFirst, 0, true, true, false, res_->white());

  if (billboardBatches_.empty()) return;
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  const size_t bytes = billboardVerts_.size() * sizeof(BillboardVertex);
  if (bytes > billboardCapacity_) {
    billboardCapacity_ = std::max(bytes, billboardCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboardVerts_.data());
  const int variant = vignetteThisCamera_ ? 1 : 0;
  glUseProgram(billboardPrograms_[variant]);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  for (const BillboardBatch& b : billboardBatches_) {
    glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
    if (b.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Added light takes the grade without its constant.
    glUniform4f(billboardModes_[variant], b.mode, b.glow ? 1.0f : 0.0f, b.additive ? 0.0f : 1.0f, 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawShadowMap(RenderWorld& world, const Camera* mainCam, int screenW, int screenH) {
  shadowsThisFrame_ = false;
  softShadowsThisFrame_ = false;
  shadowMatrix_ = Matrix4x4::identity();
  const Light* sun = FindSun(world);
  // A sun below a fifth of daylight's (dusk, the moon) casts no shadow worth the pass.
  if (!world.quality().shadows || !mainCam || !sun || sun->intensity < 0.15f) return;
  (void)screenW;
  (void)screenH;
  const int level = world.quality().level;
  // Clearing and filling the map is paid every frame: the middle level's has a quarter
  // of the high level's texels (about 12 cm each over the chase view's reach).
  const int size = level >= 3 ? 2048 : level >= 2 ? 1024 : 512;
  if (shadowSize_ != size) {
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // 16 bits: about 3 mm steps over the box, and half the memory to clear and read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Hard shadows: one depth comparison per pixel, no filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
#ifdef __EMSCRIPTEN__
    const GLenum none = GL_NONE;  // OpenGL ES names the buffers as a list
    glDrawBuffers(1, &none);
#else
    glDrawBuffer(GL_NONE);
#endif
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("renderer: the shadow map cannot be drawn into; shadows stay off");
      return;
    }
    shadowSize_ = size;
    shadowFiltered_ = false;
  }
  // The high levels soften the edge: filtered comparisons (each a 2 x 2 blend) over
  // four taps; below them one nearest comparison.
  softShadowsThisFrame_ = level >= 2;
  if (softShadowsThisFrame_ != shadowFiltered_) {
    const GLint filter = softShadowsThisFrame_ ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    shadowFiltered_ = softShadowsThisFrame_;
  }

  // An orthographic box along the sunlight around the part of the view nearest the camera.
  const float shadowReach =
      world.quality().shadowDistance > 0 ? world.quality().shadowDistance : (level >= 2 ? 80.0f : 50.0f);
  const float radius = shadowReach * 0.5f;
  const float depthRange = radius + 150.0f;  // casters far up-sun still reach the box
  const Vector3 camPos = mainCam->transform().position();
  const Vector3 centre = camPos + mainCam->transform().forward() * radius;
  const Vector3 f = sun->transform().forward().normalized();
  const Vector3 upRef = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 r = Vector3::Cross(upRef, f).normalized();
  const Vector3 u = Vector3::Cross(f, r);
  const float texel = 2 * radius / static_cast<float>(size);
  // Snapped to whole texels so edges do not crawl as the camera moves.
  const float cx = std::floor(Vector3::Dot(centre, r) / texel) * texel;
  const float cy = std::floor(Vector3::Dot(centre, u) / texel) * texel;
  const float cz = Vector3::Dot(centre, f);
  Matrix4x4 lvp = Matrix4x4::identity();
  const Vector3 rows[3] = {r * (1 / radius), u * (1 / radius), f * (1 / depthRange)};
  const float offs[3] = {-cx / radius, -cy / radius, -cz / depthRange};
  for (int i = 0; i < 3; ++i) {
    lvp.at(i, 0) = rows[i].x;
    lvp.at(i, 1) = rows[i].y;
    lvp.at(i, 2) = rows[i].z;
    lvp.at(i, 3) = offs[i];
  }
  Matrix4x4 bias = Matrix4x4::identity();
  for (int i = 0; i < 3; ++i) {
    bias.at(i, i) = 0.5f;
    bias.at(i, 3) = 0.5f;
  }
  shadowMatrix_ = bias * lvp;
  shadowTexel_ = radius / (static_cast<float>(size) * depthRange);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // single-sided meshes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, lvp.data());
  const float reach = radius * 1.8f;
  casters_.clear();
  instanceUpload_.clear();
  for (const MeshRenderer* rend : world.renderers.items) {
    if (!rend->castShadows || (shadowCasterMask_ & Layers::Mask(rend->gameObject().layer())) == 0) continue;
    const MeshFilter* filter = rend->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const Bounds b = rend->bounds();
    if ((b.center - centre).magnitude() > reach + b.extents.magnitude()) continue;
    const GlMesh* gm = res_->Mesh(filter->sharedMesh);
    if (!gm) continue;
    uint32_t total = 0;
    for (const GlMesh::Range& range : gm->submeshes) total = std::max(total, range.first + range.count);
    if (total == 0) continue;
    // Depth needs only the position: the normal matrix is left zero.
    GlInstance in{};
    std::memcpy(in.model, rend->transform().localToWorldMatrix().data(), sizeof in.model);
    casters_.push_back({gm, total, static_cast<uint32_t>(instanceUpload_.size())});
    instanceUpload_.push_back(in);
  }
  // Depth is order-free: casters of one mesh go in one call.
  std::sort(casters_.begin(), casters_.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
    return reinterpret_cast<uintptr_t>(a.mesh) < reinterpret_cast<uintptr_t>(b.mesh);
  });
  batches_.clear();
  std::vector<GlInstance>& sorted = instances_;  // free until the cameras collect theirs
  sorted.clear();
  for (size_t i = 0; i < casters_.size(); ++i) {
    if (batches_.empty() || casters_[batches_.back().item].mesh != casters_[i].mesh)
      batches_.push_back({i, static_cast<uint32_t>(sorted.size()), 0, {}, 0});
    sorted.push_back(instanceUpload_[casters_[i].instance]);
    ++batches_.back().instances;
  }
  instanceUpload_.swap(sorted);
  UploadInstances();
  for (const Batch& bt : batches_) {
    const ShadowCaster& c = casters_[bt.item];
    glBindVertexArray(c.mesh->vao);
    PointInstanceAttributes(instanceVbo_, bt.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(bt.instances));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(bt.instances);
    stats_.triangles += static_cast<int64_t>(c.count / 3) * bt.instances;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  shadowsThisFrame_ = true;
  stats_.shadows = true;
}

}  // namespace tv
