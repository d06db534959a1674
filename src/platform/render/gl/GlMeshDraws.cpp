#include "platform/render/gl/GlMeshDraws.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/core/SceneObject.h"

namespace tv {

namespace {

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

// Everything one instanced call has to share besides the queue order.
auto GlMeshDraws::BatchState(const DrawItem& d) {
  return std::make_tuple(reinterpret_cast<uintptr_t>(d.material), reinterpret_cast<uintptr_t>(d.mesh), d.first,
                         d.count, d.blockGroup, d.renderer->receiveShadows, d.flips);
}

uint32_t GlMeshDraws::BlockGroup(const PropertyBlock* b) {
  if (!b) return 0;
  for (size_t i = 0; i < blockGroups_.size(); ++i)
    if (blockGroups_[i] == b || blockGroups_[i]->values() == b->values()) return static_cast<uint32_t>(i + 1);
  if (blockGroups_.size() < kMaxBlockGroups) {
    blockGroups_.push_back(b);
    return static_cast<uint32_t>(blockGroups_.size());
  }
  return static_cast<uint32_t>(kMaxBlockGroups + ++ungroupedBlocks_);
}

void GlMeshDraws::Collect(RenderWorld& world, const Camera& cam, int tw, int th, Vector3 camPos) {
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
      ++stats_.counts.culled;
      continue;
    }
    const GlMesh* gm = res_.Mesh(filter->sharedMesh);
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

void GlMeshDraws::ResolveMaterial(const Material& m, const PropertyBlock* b, MaterialParams& p) {
  const Keys& k = K();
  const ShaderKind kind = KindOf(m.shader());
  p = MaterialParams{};
  p.color = AsColor(Lookup(m, b, k.color), Color::white());
  p.emission = Color::black();
  p.spec = AsColor(Lookup(m, b, k.spec), Color::black());
  p.gloss = AsFloat(Lookup(m, b, k.gloss), 0.5f);
  p.sheen = std::clamp(AsFloat(Lookup(m, b, k.sheen), 0), 0.0f, 1.0f);
  const TexturePtr t1 = AsTexture(Lookup(m, b, k.tex1));
  p.tex = res_.Texture(t1);
  p.textured = t1 != nullptr;
  p.tex2 = res_.white();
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
      p.tex2 = res_.Texture(AsTexture(Lookup(m, b, k.tex2)));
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

void GlMeshDraws::DrawItems(const std::vector<DrawItem>& items, bool batch) {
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
  instanceBuffer_.Upload(instanceUpload_);
  // Opaque batches go near to far, the far side of their bounds deciding, so a large
  // ground or road piece comes after what stands on it: the rasteriser's depth test
  // then skips the pixels that would be painted over. The queue order stays.
  if (batch) {
    for (Batch& bt : batches_)
      bt.order = (bt.bounds.center - frame_.view.position).magnitude() + bt.bounds.extents.magnitude();
    std::sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
      const uint64_t qa = items[a.item].key >> 48, qb = items[b.item].key >> 48;
      if (qa != qb) return qa < qb;
      return a.order != b.order ? a.order < b.order : a.item < b.item;
    });
  }

  const Material* lastMaterial = nullptr;
  const PropertyBlock* lastBlock = nullptr;
  const GlMesh* lastMesh = nullptr;
  const GlPrograms::MeshProgram* prog = nullptr;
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
    float lamps[GlPrograms::kMaxLamps * 12];
    int lampCount = 0;
    if (p.lit > 0)
      for (size_t l = 0; l < frame_.lamps.size() && lampCount < GlPrograms::kMaxLamps; ++l)
        if (GlFrameState::LampReaches(frame_.lamps[l], bt.bounds))
          std::copy(frame_.lamps[l].uniforms.begin(), frame_.lamps[l].uniforms.end(), lamps + 12 * lampCount++);
    int features = 0;
    if (p.lit > 0) features |= GlPrograms::kLit;
    if (p.lit > 0 && frame_.shadow.drawn && p.receiveShadows > 0 && it.renderer->receiveShadows)
      features |= GlPrograms::kShadows;
    if (p.fog > 0 && frame_.view.fog) features |= frame_.view.expFog ? GlPrograms::kFog | GlPrograms::kFogExp : GlPrograms::kFog;
    if (p.twoTextures > 0) features |= GlPrograms::kTwoTextures;
    if (p.textured) features |= GlPrograms::kTextured;
    // A black highlight colour adds nothing: its per-pixel powers are left out.
    if (p.lit > 0 && frame_.view.specular && (p.spec.r > 0 || p.spec.g > 0 || p.spec.b > 0)) features |= GlPrograms::kSpecular;
    features |= lampCount << GlPrograms::kLampShift;
    if (it.mesh->colored) features |= GlPrograms::kVertexColors;
    if (frame_.view.grade) features |= GlPrograms::kGrade;
    if (frame_.view.vignette) features |= GlPrograms::kVignette;
    // Like the highlight, a rim for the levels above the lowest only, but for a wet
    // world: the sky's sheen is what tells a wet road from a dry one.
    if (p.lit > 0 && (frame_.view.specular || frame_.view.wet) && p.sheen > 0) features |= GlPrograms::kSheen;
    const bool programChanged = features != lastFeatures;
    if (programChanged) {
      prog = programs_.Mesh(features);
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
    instanceBuffer_.Point(bt.firstInstance);
    if (lampCount > 0) glUniform4fv(prog->lamps, 3 * lampCount, lamps);
    // A mirrored object turns its triangles' winding around.
    if (it.flips == frontCw) {
      frontCw = !it.flips;
      glFrontFace(frontCw ? GL_CW : GL_CCW);
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(it.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(it.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(bt.instances));
    ++stats_.counts.drawCalls;
    stats_.counts.instances += static_cast<int>(bt.instances);
    const int64_t triangles = static_cast<int64_t>(it.count / 3) * bt.instances;
    stats_.counts.triangles += triangles;
    if (batch) HandOverIfDue(triangles);
  }
  if (!frontCw) glFrontFace(GL_CW);
}

void GlMeshDraws::SetAside() {
  opaque_.swap(keptOpaque_);
  transparent_.swap(keptTransparent_);
  instances_.swap(keptInstances_);
  instanceBounds_.swap(keptInstanceBounds_);
  blockGroups_.swap(keptBlockGroups_);
  keptUngrouped_ = ungroupedBlocks_;
}

void GlMeshDraws::TakeBack() {
  opaque_.swap(keptOpaque_);
  transparent_.swap(keptTransparent_);
  instances_.swap(keptInstances_);
  instanceBounds_.swap(keptInstanceBounds_);
  blockGroups_.swap(keptBlockGroups_);
  ungroupedBlocks_ = keptUngrouped_;
}

void GlMeshDraws::HandOverIfDue(int64_t triangles) {
  ++unflushed_.draws;
  unflushed_.triangles += triangles;
  if (unflushed_.draws < kHandOverDraws && unflushed_.triangles < kHandOverTriangles) return;
  glFlush();
  unflushed_ = {};
  ++stats_.counts.handOvers;
}

}  // namespace tv
